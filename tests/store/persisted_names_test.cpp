#include "store/persisted_names.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(PersistedNames, TableHoldsTheCompanionThenTheLogWithItsTwoRepeats) {
  EXPECT_STREQ(kPersistedVariableNames[0], "CarbFilterOnSwitch");
  EXPECT_STREQ(kPersistedVariableNames[1], "EngineHours1");
  EXPECT_STREQ(kPersistedVariableNames[304], "TheLast");
  std::map<std::string, std::vector<std::size_t>> positions;
  for (std::size_t i = 0; i < kPersistedVariableNames.size(); ++i) {
    ASSERT_NE(kPersistedVariableNames[i], nullptr);
    ASSERT_STRNE(kPersistedVariableNames[i], "");
    positions[kPersistedVariableNames[i]].push_back(i);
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
  EXPECT_STREQ(kGlobalSettingNames[0], "SoundEffects");
  EXPECT_STREQ(kGlobalSettingNames[1], "PayloadStation1");
  EXPECT_STREQ(kGlobalSettingNames[2], "AutoHydraulicPump");
}

}  // namespace
