// A held elevator trim key, one rule for every family: it keeps trimming
// through a restart and a reload, whose new bindings deliver its release, and
// is let go only where no release can arrive any more; a yoke trim switch
// that showed it then shows it released.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "tests/events/running_gauge_fixture.h"

namespace {

using events_test::RunningGaugeFixture;

// The host's key event that sets the elevator trim.
constexpr std::uint32_t kElevatorTrimSet = 65706;

class HeldTrimTest : public RunningGaugeFixture {};

TEST_F(HeldTrimTest, HeldTrimKeysOutliveRestartsAndReloadsButNotALostRelease) {
  const struct Family {
    std::int32_t typeCode;
    const char* folder;  // the base handler's held flags, or the Sarvik's own
    bool trimSwitch;     // the yoke's "ElecTrimButton" shows the key: 2 held, 1 let go
  } families[] = {{4, "Harrox", false}, {7, "Pellam", true}, {8, "Sarvik", true}};

  const struct Step {
    const char* name;
    std::function<void()> act;
    bool keepsTrimming;
  } steps[] = {
      {"a restart", [this] { restartConnection(); }, true},
      {"a reload",
       [this] {
         gauge->handler()->onControlEvent(event(events::kReloadConfigEvent), gauge->connection());
       },
       true},
      {"the pilot faints",
       [this] {
         set("Faint", 1);
         frames(1);
         set("Faint", 0);
         frames(1);
       },
       false},
      {"the shortcut keys switched off", [this] { input("ctrl+d", true); }, false},
      {"PRE_KILL, then the next aircraft",
       [this] {
         gauge->kill();
         startGauge();
       },
       false},
  };

  for (const Family& family : families) {
    for (const Step& step : steps) {
      SCOPED_TRACE(testing::Message() << family.folder << ", " << step.name);
      load(family.typeCode, family.folder, "\nTrim_Up ctrl+u\nDisable_Shortcuts ctrl+d\n");
      panel.setSimVar("ELEVATOR TRIM INDICATOR", "position", 0, 0);
      startGauge();
      input("ctrl+u", true);
      ASSERT_EQ(keyEventsInOneFrame(kElevatorTrimSet), 1u);
      const auto expectSwitch = [&](double shown) {
        if (family.trimSwitch) {
          EXPECT_EQ(get("ElecTrimButton"), shown);
        }
      };
      expectSwitch(2);

      step.act();
      EXPECT_EQ(keyEventsInOneFrame(kElevatorTrimSet), step.keepsTrimming ? 1u : 0u);
      // The switch shows what trims: a key let go for good shows released.
      expectSwitch(step.keepsTrimming ? 2 : 1);
      // Whatever happened, letting go of the key stops the trim.
      input("ctrl+u", false);
      EXPECT_EQ(keyEventsInOneFrame(kElevatorTrimSet), 0u);
      expectSwitch(1);
    }
  }
}

}  // namespace
