// The pilot's shortcut keys through a start, a restart and a reload: each
// binds them in full, whatever "ShortcutsDisabled" held, and says so.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "events/input/event_ids.h"
#include "tests/events/running_gauge_fixture.h"

namespace {

using events_test::RunningGaugeFixture;

constexpr char kConfig[] =
    "Gear_Lever joystick:0:yaxis\n\nSunglass shift+g\nDisable_Shortcuts ctrl+d\n";

class ShortcutMappingRulesTest : public RunningGaugeFixture {
 protected:
  // The key definitions bound in one input group of the newest "events" client.
  static std::vector<std::string> group(SIMCONNECT_INPUT_GROUP_ID id) {
    std::vector<std::string> keys;
    const auto client = simconnect_host::client("events");
    if (!client || !client->inputGroups.contains(id)) return keys;
    for (const auto& mapping : client->inputGroups.at(id).mappings)
      keys.push_back(mapping.definition);
    return keys;
  }

  void expectEverythingBound(const char* when, double before) {
    SCOPED_TRACE(testing::Message() << when << ", \"ShortcutsDisabled\" " << before);
    EXPECT_EQ(group(events::kShortcutInputGroup), std::vector<std::string>{"shift+g"});
    EXPECT_EQ(group(events::kAxisInputGroup), std::vector<std::string>{"joystick:0:yaxis"});
    EXPECT_EQ(group(events::kToggleInputGroup), std::vector<std::string>{"ctrl+d"});
    EXPECT_EQ(get("ShortcutsDisabled"), 0);
  }
};

TEST_F(ShortcutMappingRulesTest, StartRestartAndReloadBindEveryKeyWhateverTheVariableHeld) {
  for (const double before : {0.0, 1.0, 0.5, std::nan("")}) {
    load(4, "Harrox", kConfig);
    set("ShortcutsDisabled", before);
    startGauge();
    expectEverythingBound("start", before);

    set("ShortcutsDisabled", before);
    restartConnection();
    expectEverythingBound("restart", before);

    set("ShortcutsDisabled", before);
    gauge->handler()->onControlEvent(event(events::kReloadConfigEvent), gauge->connection());
    expectEverythingBound("reload", before);

    // The keys work, and the toggle key switches them off from there.
    set("Sunglass", 0);
    input("shift+g", true);
    EXPECT_EQ(get("Sunglass"), 1) << before;
    input("ctrl+d", true);
    EXPECT_EQ(get("ShortcutsDisabled"), 1) << before;
    EXPECT_TRUE(group(events::kShortcutInputGroup).empty()) << before;
  }
}

// The gauge registers "ShortcutsDisabled" with the other common variables, in
// their order, so the host numbers it between its neighbours.
TEST_F(ShortcutMappingRulesTest, ShortcutsDisabledIsRegisteredInItsPlaceAmongTheCommonVariables) {
  writeConfig("FSX", "Harrox", kConfig);
  set("AircraftID", 4);
  set("Mark", 1);
  identity.emplace();
  gauge.emplace(*identity, variables);
  startGauge();
  ASSERT_TRUE(gauge->connection());
  const auto id = [this](const char* name) { return panel.find(name).value_or(0); };
  EXPECT_LT(id("AircraftFreeze"), id("ShortcutsDisabled"));
  EXPECT_LT(id("ShortcutsDisabled"), id("BrakeLValue"));
  EXPECT_EQ(group(events::kShortcutInputGroup), std::vector<std::string>{"shift+g"});
}

}  // namespace
