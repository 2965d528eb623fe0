/*
 * Checks how the Sarvik family's handler, flown as type code 8, turns host events, custom keys and
 * custom axes into its own panel variables and elevator trim key events. The cases cover the fuel
 * selector states, the cowl flap lever and its clamping, the radiator flap axis, trim keys held
 * over several frames and the autopilot gate on the trim axes. Each case sets the panel variables
 * it reads, sends one input through the fixture and reads the variables or the recorded key events
 * back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "events/families/high_wing_cockpit.h"
#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/high_wing_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events::hostEvent;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class SarvikTest : public events_test::HighWingFixture {
 protected:
  // Every test flies type code 8, the code that surface_values_test.cpp also uses for Sarvik.
  void SetUp() override { fly(8); }

  // The held trim keys start from this indicator value, so each trim case sets it before the
  // update that sends trim.
  void trimIndicator(double value) {
    panel.setSimVar("ELEVATOR TRIM INDICATOR", "position", 0, value);
  }
  // The elevator trim values the update set since the last call.
  std::vector<std::int32_t> trimSent() {
    std::vector<std::int32_t> values;
    const auto& all = panel.keyEvents();
    // Starting at seenKeys_ means each call returns only the trim values recorded after the
    // previous call; other key events are skipped.
    for (std::size_t i = seenKeys_; i < all.size(); ++i) {
      if (all[i].eventId == events::kElevatorTrimSetKey) {
        values.push_back(static_cast<std::int32_t>(all[i].value));
      }
    }
    // Moving the mark past everything recorded so far makes an empty result mean that no trim was
    // sent since the last call.
    seenKeys_ = all.size();
    return values;
  }

 private:
  std::size_t seenKeys_ = 0;
};

TEST_F(SarvikTest, FuelSelectorStates) {
  // Each selector event writes its own Sarvik state (left 1, all 2, right 3) and leaves the Pellam
  // variable at 0.
  const std::pair<events::EventId, double> cases[] = {
      {events::kFuelSelectorLeft, 1},
      {events::kFuelSelectorAll, 2},
      {events::kFuelSelectorRight, 3},
  };
  for (const auto& [id, selected] : cases) {
    EXPECT_TRUE(control(id));
    EXPECT_EQ(get("FSelSarvikState"), selected) << id;
    EXPECT_EQ(get("FSelPellamState"), 0);
  }
}

TEST_F(SarvikTest, CowlFlapLeverStaysWithinItsTravel) {
  struct Case {
    const char* what;
    events::EventId id;
    std::int32_t data;
    double before;
    double after;
  };
  // The steps are 10, clamped to 0..100. Set maps data / 163.83, so 8192 gives about 50.0, 16383
  // gives 100.0, -8192 gives 0 and 20000 gives about 122 clamped to 100. A NaN lever opens to 100
  // and closes to 0, and 150 closes to 100.
  const Case cases[] = {
      {"open to the stop", hostEvent("INC_COWL_FLAPS"), 0, 95, 100},
      {"open engine 1", hostEvent("INC_COWL_FLAPS1"), 0, 40, 50},
      {"close", hostEvent("DEC_COWL_FLAPS"), 0, 40, 30},
      {"close engine 1 to the stop", hostEvent("DEC_COWL_FLAPS1"), 0, 5, 0},
      {"set", hostEvent("KEY_COWLFLAP1_SET"), 8192, 0, 8192 / 163.83},
      {"set full", hostEvent("KEY_COWLFLAP1_SET"), 16383, 0, 16383 / 163.83},
      {"set below the range", hostEvent("KEY_COWLFLAP1_SET"), -8192, 50, 0},
      {"set beyond the range", hostEvent("KEY_COWLFLAP1_SET"), 20000, 50, 100},
      {"open from NaN", hostEvent("INC_COWL_FLAPS"), 0, kNaN, 100},
      {"close from NaN", hostEvent("DEC_COWL_FLAPS"), 0, kNaN, 0},
      {"close from beyond the stop", hostEvent("DEC_COWL_FLAPS"), 0, 150, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set("Eng1_CowlFlapsLever", c.before);
    set("Eng1_RadiatorLeverPos", 2);
    EXPECT_TRUE(control(c.id, c.data));
    EXPECT_DOUBLE_EQ(get("Eng1_CowlFlapsLever"), c.after);
    // The radiator lever is set to 2 before each case to show that cowl flap events never write
    // it.
    EXPECT_EQ(get("Eng1_RadiatorLeverPos"), 2) << "the base's radiator lever stays";
  }
}

TEST_F(SarvikTest, RadiatorFlapAxisMovesTheCowlFlaps) {
  constexpr auto kRadiator = customAxis("Radiator_Flap");
  struct Case {
    std::int32_t data;
    double lever;
    double leverInverted;
  };
  // The axis maps (data + 32768) / 655.36, so -32768 gives 0, 0 gives 50 and 32767 gives just
  // under 100. INT32 max overflows the range and is clamped to 100.
  const Case cases[] = {
      {-32768, 0, 100},
      {0, 50, 50},
      {32767, 65535 / 655.36, 100 - 65535 / 655.36},
      {std::numeric_limits<std::int32_t>::max(), 100, 0},
  };
  for (const bool inverted : {false, true}) {
    // The axis is inverted once, before the second pass, so the inverted cases expect 100 minus
    // the lever value.
    if (inverted) invert(kRadiator);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.data) + (inverted ? " inverted" : ""));
      set("Eng1_RadiatorLeverPos", 3);
      EXPECT_TRUE(axis(kRadiator, c.data));
      EXPECT_NEAR(get("Eng1_CowlFlapsLever"), inverted ? c.leverInverted : c.lever, 1e-9);
      EXPECT_EQ(get("Eng1_RadiatorLeverPos"), 3);
    }
  }
}

TEST_F(SarvikTest, HeldTrimKeysMoveTheTrimEveryFrame) {
  trimIndicator(0.5);
  EXPECT_TRUE(key(customKey("Trim_Up")));
  update();
  update();
  // Each update sends the same value while the key is held. The values fit indicator × 16384 + 50,
  // so 0.5 gives 8242.
  EXPECT_EQ(trimSent(), (std::vector<std::int32_t>{8242, 8242}));

  EXPECT_TRUE(key(customKey("Yoke_Trim_Down")));
  trimIndicator(-0.25);
  update();
  // With both keys held, one frame sends up and then down from -0.25: -4096 + 50 = -4046 and -4096
  // - 50 = -4146.
  EXPECT_EQ(trimSent(), (std::vector<std::int32_t>{-4046, -4146})) << "trim up first";

  EXPECT_TRUE(key(customKeyRelease("Trim_Up")));
  update();
  EXPECT_EQ(trimSent(), std::vector<std::int32_t>{-4146});

  // After the restart the down key is still held, so the next update sends -4146 again.
  restart();  // a key held across a restart keeps trimming
  update();
  EXPECT_EQ(trimSent(), std::vector<std::int32_t>{-4146});

  trimIndicator(kNaN);
  update();
  EXPECT_TRUE(trimSent().empty()) << "no trim from an unreadable indicator";

  EXPECT_TRUE(key(customKeyRelease("Yoke_Trim_Down")));
  trimIndicator(0);
  update();
  EXPECT_TRUE(trimSent().empty());
  // The base's own trim flags never see these keys.
  EXPECT_FALSE(state.elevatorTrimUpHeld);
  EXPECT_FALSE(state.elevatorTrimDownHeld);
}

// The autopilot master is set before makePlane, and the clearCalls that follows registration
// leaves only the axes' own SimConnect calls to check.
TEST_F(SarvikTest, TrimAxesAreIgnoredWhileTheAutopilotFlies) {
  autopilot(true);
  plane = makePlane();  // the autopilot master is looked up with the object
  plane->registerEvents(connection);
  simconnect_host::clearCalls();
  EXPECT_TRUE(axis(customAxis("Elevator_Trim"), 1000));
  EXPECT_TRUE(axis(customAxis("Aileron_Trim"), 1000));
  EXPECT_TRUE(simconnect_host::calls().empty());
}

}  // namespace
