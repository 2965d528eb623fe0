#include "store/persisted_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(PersistedNames, TableHoldsTheCompanionThenTheLogWithItsTwoRepeats) {
  EXPECT_STREQ(PERSISTED_VARIABLE_NAMES[0], "CarbFilterOnSwitch");
  EXPECT_STREQ(PERSISTED_VARIABLE_NAMES[1], "EngineHours1");
  EXPECT_STREQ(PERSISTED_VARIABLE_NAMES[304], "TheLast");
  std::map<std::string, std::vector<std::size_t>> positions;
  for (std::size_t i = 0; i < PERSISTED_VARIABLE_NAMES.size(); ++i) {
    ASSERT_NE(PERSISTED_VARIABLE_NAMES[i], nullptr);
    ASSERT_STRNE(PERSISTED_VARIABLE_NAMES[i], "");
    positions[PERSISTED_VARIABLE_NAMES[i]].push_back(i);
  }
  std::map<std::string, std::vector<std::size_t>> repeated;
  for (const auto& [name, at] : positions) {
    if (at.size() > 1) repeated[name] = at;
  }
  const std::map<std::string, std::vector<std::size_t>> expected = {
      {"AirspeedTAS", {71, 122}}, {"BreakerGeneratorOutput", {173, 224}}};
  EXPECT_EQ(repeated, expected);
}

TEST(PersistedNames, EachBuildEndsItsLogWithTheLast) {
  EXPECT_STREQ(logVariableName(kLogValueCount), "TheLast");
  EXPECT_STREQ(logVariableName(269), "Headgear1old");
#if QEV_HOST_32BIT
  EXPECT_EQ(kLogValueCount, 270u);
#else
  EXPECT_EQ(kLogValueCount, 304u);
  EXPECT_STREQ(logVariableName(270), "Character5Weight");
#endif
}

TEST(PersistedNames, GlobalSettingsInFileOrder) {
  EXPECT_STREQ(GLOBAL_SETTING_NAMES[0], "SoundEffects");
  EXPECT_STREQ(GLOBAL_SETTING_NAMES[1], "PayloadStation1");
  EXPECT_STREQ(GLOBAL_SETTING_NAMES[2], "AutoHydraulicPump");
}

}  // namespace
