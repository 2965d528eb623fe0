#include "bridge/common_variables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "bridge/panels.h"
#include "simhost/panel_host.h"

namespace {

std::string upper(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return result;
}

TEST(CommonVariableTable, HoldsEveryNameOnceWithItsEngine) {
  ASSERT_EQ(kCommonVariableTable.size(), 233u);
  std::set<std::string> seen;
  for (const auto& row : kCommonVariableTable) {
    EXPECT_FALSE(row.name.empty());
    EXPECT_TRUE(seen.insert(upper(row.name)).second) << row.name;  // the host ignores case
  }

  // Each engine family's members carry 1 to 4 in digit order; nothing else does.
  const char* families[] = {"MixtureRatioLever%d",    "MixtureRatioLever%dPosition",
                            "RPMLever%dPosition",     "Throttle%dPosition",
                            "Eng%d_IntercoolerLever", "OilCoolerFlap%dSwitch",
                            "CarbHeat%dSwitch",       "Eng%d_FuelCutOffSwitch"};
  std::map<std::string, int> engines;
  for (const char* family : families) {
    for (int engine = 1; engine <= 4; ++engine) {
      char name[64];
      std::snprintf(name, sizeof name, family, engine);
      engines[name] = engine;
    }
  }
  int withEngine = 0;
  for (const auto& row : kCommonVariableTable) {
    auto it = engines.find(std::string(row.name));
    EXPECT_EQ(row.engineIndex, it == engines.end() ? 0 : it->second) << row.name;
    withEngine += row.engineIndex != 0;
  }
  EXPECT_EQ(withEngine, 32);

  // The six limits sit together right after the control positions.
  const std::size_t first = commonVariableIndex("ElevatorPosition") + 1;
  ASSERT_EQ(kControlLimits.size(), 6u);
  for (std::size_t i = 0; i < kControlLimits.size(); ++i) {
    EXPECT_EQ(kCommonVariableTable[first + i].name, kControlLimits[i].name);
    EXPECT_EQ(kControlLimits[i].startValue, i % 2 == 0 ? 100.0 : -100.0);
  }
  static_assert(commonVariableIndex("MixtureRatioLever1") == 0);
  static_assert(commonVariableIndex("OnJacks") == 231);
  // The second propeller channel comes after the list the handlers started with.
  static_assert(commonVariableIndex("RPM2Value") == 232);
}

class CommonVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override { host.installInto(ImportTable); }
  simhost::PanelHost host;
  CommonVariables variables;
};

TEST_F(CommonVariablesTest, RegistersEveryNameInOrder) {
  variables.registerAll();
  ASSERT_EQ(host.namedCount(), 233u);
  for (std::size_t i = 0; i < CommonVariables::kCount; ++i) {
    const auto& row = kCommonVariableTable[i];
    EXPECT_EQ(host.nameOf(static_cast<std::uint32_t>(i + 1)), row.name);
    EXPECT_EQ(variables[i].id(), i + 1);
    EXPECT_EQ(variables[i].engineIndex(), row.engineIndex);
  }
  EXPECT_EQ(host.get("CF1SMouse"), 0.0);  // exists though no handler uses it
  EXPECT_EQ(host.get("ElevatorMax"), 100.0);
  EXPECT_EQ(host.get("RudderMin"), -100.0);
  EXPECT_EQ(variables.find("Throttle3Position")->engineIndex(), 3);
  EXPECT_EQ(variables.find("throttle3position"), nullptr);

  host.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, 1.0);
  EXPECT_EQ(variables.parkingBrakeIndicator().get(), 1.0);
}

TEST_F(CommonVariablesTest, ARestartSetsOnlyTheLimitsBack) {
  variables.registerAll();
  const std::map<std::string, double> limits = {{"ElevatorMax", 100}, {"ElevatorMin", -100},
                                                {"AileronMax", 100},  {"AileronMin", -100},
                                                {"RudderMax", 100},   {"RudderMin", -100}};
  for (const auto& [name, start] : limits) host.set(name, start / 5);
  host.set("Throttle1Position", 55);
  const auto id = variables[commonVariableIndex("ElevatorMax")].id();

  variables.registerAll();
  EXPECT_EQ(variables[commonVariableIndex("ElevatorMax")].id(), id);
  for (const auto& [name, start] : limits) EXPECT_EQ(host.get(name), start) << name;
  EXPECT_EQ(host.get("Throttle1Position"), 55.0);
  EXPECT_EQ(host.namedCount(), 233u);
}

}  // namespace
