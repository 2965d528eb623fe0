// What the Pellam and Sarvik cockpits do alike, run on both families.
#include "events/families/high_wing_cockpit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/high_wing_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events::hostEvent;
using events_test::Transmitted;

// Family type codes handed to fly(); controls() picks the Pellam's stored inputs for 7 and the
// Sarvik's for anything else.
constexpr std::int32_t kPellam = 7;
constexpr std::int32_t kSarvik = 8;
// Used as a lever, tow, flap or light value to show that NaN is clamped to a stop or read as off.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Each test runs once per family; SetUp flies the family before the test body runs.
class HighWingCockpitTest : public events_test::HighWingFixture,
                            public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override { fly(GetParam()); }

  // Gives the handler's stored stick inputs, so a test can seed them or read them back without
  // going through an event.
  events::FlightControls& controls() {
    return GetParam() == kPellam ? state.pellam.controls : state.sarvik.controls;
  }
  // Transmissions of these ids only; the base's update sends its own.
  std::vector<Transmitted> transmittedOf(const std::set<events::EventId>& ids) const {
    // Keeps the order and duplicates of transmitted(); only ids outside the set are dropped.
    std::vector<Transmitted> sent;
    for (const auto& t : transmitted()) {
      if (ids.count(t.id)) sent.push_back(t);
    }
    return sent;
  }
};

// The name callback makes each instance's suffix the family name instead of its code.
INSTANTIATE_TEST_SUITE_P(Families, HighWingCockpitTest, ::testing::Values(kPellam, kSarvik),
                         [](const auto& info) {
                           return std::string(info.param == kPellam ? "Pellam" : "Sarvik");
                         });

TEST_P(HighWingCockpitTest, RegistersItsPanelVariablesAndMapsItsEventsFirst) {
  const std::vector<std::string> names = {
      "kap140_ap_button", "kap140_hdg",         "kap140_nav",       "kap140_apr",
      "kap140_rev",       "kap140_alt",         "kap140_up_button", "kap140_dn_button",
      "kap140_arm",       "kap140_baro_button", "kap140_OuterKnob", "kap140_InnerKnob",
      "ElecTrimButton",   "YokeAutopilotButton"};
  // Order matters: the names must match this list one to one, with no extra entries.
  EXPECT_EQ(registeredNames, names);

  // Each event is mapped, then added to group 0, before anything the base maps.
  const std::vector<std::string> expected = {"map 66400 MAGNETO1_SET",        "add 0 66400 0",
                                             "map 66399 MAGNETO_SET",         "add 0 66399 0",
                                             "map 66027 MAGNETO_START",       "add 0 66027 0",
                                             "map 65931 MAGNETO1_START",      "add 0 65931 0",
                                             "map 65957 FUEL_SELECTOR_LEFT",  "add 0 65957 0",
                                             "map 65958 FUEL_SELECTOR_RIGHT", "add 0 65958 0",
                                             "map 65956 FUEL_SELECTOR_ALL",   "add 0 65956 0",
                                             "map 65750 PANEL_LIGHTS_TOGGLE", "add 0 65750 1"};
  // Only mapping and group calls are turned into strings: "map id name" or "add group id flag".
  // Every other recorded call is skipped. The last flag is 1 only for the panel lights toggle.
  std::vector<std::string> made;
  for (const auto& call : registration) {
    if (call.function == "SimConnect_MapClientEventToSimEvent") {
      made.push_back("map " + call.args[0] + " " + call.args[1]);
    } else if (call.function == "SimConnect_AddClientEventToNotificationGroup") {
      made.push_back("add " + call.args[0] + " " + call.args[1] + " " + call.args[2]);
    }
  }
  // Checked first so the prefix slice below can't run past the end. Anything the base maps after
  // the family's events is left out of the comparison.
  ASSERT_GE(made.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + expected.size()), expected);
}

// The control lock offsets the elevator and ignores large stick movements;
// towing turns the elevator and aileron axes into tow steering. The input is
// seen through the position the update writes, with wide limits.
TEST_P(HighWingCockpitTest, ControlLockAndTowingShapeTheStickAxes) {
  struct Case {
    const char* what;
    double lock;
    double tow;
    events::EventId id;
    std::int32_t data;
    double elevator;
    double aileron;
    double towFore;
    double towSide;
  };
  // Both axes are set to 500 first, which comes back as 500 / 163.83 ≈ 3.052 with no lock and no
  // tow. The scale maps 16383 to 100.
  constexpr double kSeed = 500 / 163.83;  // what each case starts from
  // With lock L, the elevator gains 95·L and only inputs under 2000 in size are taken (1999 gives
  // 12.20 + 95 = 107.20). The ±200 limits keep that from being cut to 100. Big moves are dropped
  // from L = 0.5 on, while 0.49 still takes -2000. The ailerons get no offset. While towing, the
  // axis drives the tow outputs, clamped to ±100, and leaves the elevator at its offset alone.
  const Case cases[] = {
      {"small pull under the lock", 1, 0, 125, 1999, 1999 / 163.83 + 95, kSeed, 0, 0},
      {"push under the lock", 1, 0, 125, 2000, kSeed, kSeed, 0, 0},
      {"pull under the lock", 1, 0, 125, -2000, kSeed, kSeed, 0, 0},
      {"elevator without lock", 0, 0, 125, 16383, 100, kSeed, 0, 0},
      {"lock just off", 0.49, 0, 125, -2000, -2000 / 163.83 + 95 * 0.49, kSeed, 0, 0},
      {"push under a half lock", 0.5, 0, 125, 2000, kSeed, kSeed, 0, 0},
      {"small push under a half lock", 0.5, 0, 125, 1999, 1999 / 163.83 + 47.5, kSeed, 0, 0},
      {"roll under a half lock", 0.5, 0, 126, -2000, kSeed, kSeed, 0, 0},
      {"small roll under the lock", 1, 0, 126, 1999, kSeed, 1999 / 163.83, 0, 0},
      {"roll under the lock", 1, 0, 126, -2000, kSeed, kSeed, 0, 0},
      {"elevator while towing", 1, 1, 125, 8000, 95, kSeed, 8000 / 163.83, 0},
      {"ailerons while towing", 0, 1, 126, 16383, kSeed, 0, 0, 100},
      {"towing the other way", 0, -1, 126, -16383, kSeed, 0, 0, -100},
      {"tow steering stays in range", 0, 1, 126, 40000, kSeed, 0, 0, 100},
      {"tow at 0.5 is no tow", 0, 0.5, 126, 1000, kSeed, 1000 / 163.83, 0, 0},
  };
  set("ElevatorMax", 200);
  set("ElevatorMin", -200);
  set("AileronMax", 200);
  set("AileronMin", -200);
  // The lock and tow are cleared before seeding, so the seed is taken unshaped. The case's lock
  // and tow apply only to the event under test.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set("Tow", 0);
    set("ControlLock2", 0);
    set("TowFBposition", 0);
    set("TowLRposition", 0);
    ASSERT_TRUE(control(125, 500));
    ASSERT_TRUE(control(126, 500));
    set("Tow", c.tow);
    set("ControlLock2", c.lock);
    EXPECT_TRUE(control(c.id, c.data));
    // The positions are only written by update(), so the handler's stored inputs are read through
    // them.
    update();
    EXPECT_NEAR(get("ElevatorPosition"), c.elevator, 1e-9);
    EXPECT_NEAR(get("AileronPosition"), c.aileron, 1e-9);
    EXPECT_NEAR(get("TowFBposition"), c.towFore, 1e-9);
    EXPECT_NEAR(get("TowLRposition"), c.towSide, 1e-9);
  }
}

TEST_P(HighWingCockpitTest, ControlKeysStepTheInputsOrTheTow) {
  struct Case {
    const char* what;
    events::EventId id;
    bool towing;
    events::ControlInputs before;
    double towFore;
    double towSide;
    events::ControlInputs after;
    double towForeAfter;
    double towSideAfter;
  };
  // ControlInputs are {rudder, elevator, aileron}. Each key steps by 5 and stops at ±100: 97 →
  // 100, 3 → 8, -2 → -7. While towing, the elevator and aileron keys step the tow outputs instead,
  // and a NaN tow side goes to 100. The rudder keys ignore towing.
  const Case cases[] = {
      {"elevator down to the stop",
       hostEvent("ELEV_DOWN"),
       false,
       {0, 97, 0},
       0,
       0,
       {0, 100, 0},
       0,
       0},
      {"elevator up", hostEvent("ELEV_UP"), false, {0, -98, 0}, 0, 0, {0, -100, 0}, 0, 0},
      {"ailerons left", hostEvent("AILERONS_LEFT"), false, {0, 0, 3}, 0, 0, {0, 0, 8}, 0, 0},
      {"ailerons right", hostEvent("AILERONS_RIGHT"), false, {0, 0, -99}, 0, 0, {0, 0, -100}, 0, 0},
      {"rudder left", hostEvent("RUDDER_LEFT"), true, {96, 0, 0}, 0, 0, {100, 0, 0}, 0, 0},
      {"rudder right", hostEvent("RUDDER_RIGHT"), false, {-2, 0, 0}, 0, 0, {-7, 0, 0}, 0, 0},
      {"centre", hostEvent("CENTER_AILER_RUDDER"), false, {10, 20, 30}, 0, 0, {0, 20, 0}, 0, 0},
      {"rudder centre", hostEvent("RUDDER_CENTER"), false, {10, 20, 30}, 0, 0, {0, 20, 30}, 0, 0},
      {"towed forward", hostEvent("ELEV_DOWN"), true, {0, 7, 0}, 98, 0, {0, 7, 0}, 100, 0},
      {"towed back", hostEvent("ELEV_UP"), true, {0, 7, 0}, -97, 0, {0, 7, 0}, -100, 0},
      {"towed left", hostEvent("AILERONS_LEFT"), true, {0, 0, 4}, 0, kNaN, {0, 0, 4}, 0, 100},
      {"towed right", hostEvent("AILERONS_RIGHT"), true, {0, 0, 4}, 0, 10, {0, 0, 4}, 0, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The stored inputs are written directly, so each case starts from its own values whatever the
    // last case left.
    controls().inputs = c.before;
    set("Tow", c.towing ? 1 : 0);
    set("TowFBposition", c.towFore);
    set("TowLRposition", c.towSide);
    EXPECT_TRUE(control(c.id));
    EXPECT_DOUBLE_EQ(controls().inputs.rudder, c.after.rudder);
    EXPECT_DOUBLE_EQ(controls().inputs.elevator, c.after.elevator);
    EXPECT_DOUBLE_EQ(controls().inputs.aileron, c.after.aileron);
    EXPECT_DOUBLE_EQ(get("TowFBposition"), c.towForeAfter);
    EXPECT_DOUBLE_EQ(get("TowLRposition"), c.towSideAfter);
  }
}

// The clamp checks the minimum first: a value below AileronMin 20 gets 20, and otherwise anything
// above AileronMax 10 gets 10. So 5 → 20, but 20 and 30 → 10. With the autopilot on, only the
// rudder is written, and the -7 other gauges left stays.
TEST_P(HighWingCockpitTest, UpdateLimitsThePositionsAndLeavesElevatorAndAileronsToTheAutopilot) {
  set("AileronMin", 20);  // a minimum above the maximum: the minimum wins below it
  set("AileronMax", 10);
  set("RudderMin", -30);
  struct Case {
    bool autopilotOn;
    events::ControlInputs inputs;
    double rudder;
    double elevator;  // the value other gauges left when the autopilot flies
    double aileron;
  };
  const Case cases[] = {
      {false, {-50, 150, 5}, -30, 100, 20},
      {false, {50, -20, 20}, 50, -20, 10},
      {false, {0, 0, 30}, 0, 0, 10},
      {true, {-10, 60, 30}, -10, -7, -7},
  };
  // Each case reseeds the elevator and aileron positions with -7, so a case with the autopilot on
  // can show they were left alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autopilotOn ? "autopilot on" : "autopilot off");
    autopilot(c.autopilotOn);
    set("ElevatorPosition", -7);
    set("AileronPosition", -7);
    controls().inputs = c.inputs;
    update();
    EXPECT_DOUBLE_EQ(get("RudderPosition"), c.rudder);
    EXPECT_DOUBLE_EQ(get("ElevatorPosition"), c.elevator);
    EXPECT_DOUBLE_EQ(get("AileronPosition"), c.aileron);
  }
}

TEST_P(HighWingCockpitTest, SurfaceValuesGoBackToTheHostWhenTheyMove) {
  const std::set<events::EventId> axes = {124, 125, 126};
  set("ElevatorValue", 50);
  set("AileronValue", -10);
  // 50 × 163.83 = 8191.5 → 8191 and -10 × 163.83 = -1638.3 → -1638. They are sent in the order
  // elevator, ailerons, rudder.
  update();
  // Elevator, ailerons, rudder, each as value x 163.83 truncated.
  EXPECT_EQ(transmittedOf(axes), (std::vector<Transmitted>{{125, 8191}, {126, -1638}, {124, 0}}));

  // Clears the recorded calls so only the next update's transmissions are checked.
  simconnect_host::clearCalls();
  set("ElevatorValue", 50.05);
  set("AileronValue", kNaN);
  update();
  EXPECT_TRUE(transmittedOf(axes).empty()) << "a change of 0.1 or less, or NaN, is not sent";

  set("ElevatorValue", 50.2);
  set("RudderValue", 1e12);  // beyond the 32-bit range: its bound
  // 50.2 × 163.83 = 8224.27 → 8224. The rudder's 1e12 saturates to INT32_MAX instead of wrapping.
  // The NaN ailerons still send nothing.
  update();
  EXPECT_EQ(
      transmittedOf(axes),
      (std::vector<Transmitted>{{125, 8224}, {124, std::numeric_limits<std::int32_t>::max()}}));
}

TEST_P(HighWingCockpitTest, TowingShowsItsTextsOncePerTow) {
  // The text lengths count the terminating NUL, which the two-argument string constructor keeps.
  const std::string towing = "261 0 373 7: " + std::string("Towing", 7);
  const std::string towingOff = "263 2 373 11: " + std::string("Towing OFF", 11);

  set("Tow", 1);
  set("TowFBposition", 40);
  // Two updates while towing must still give a single "Towing".
  update();
  update();
  EXPECT_EQ(texts(), std::vector<std::string>{towing});
  EXPECT_EQ(get("TowFBposition"), 40) << "the tow outputs are the handlers' while towing";

  // restart() swaps the handler object. No second "Towing" shows that the flag is kept outside it.
  restart();  // the shown flag outlives the handler object
  update();
  EXPECT_TRUE(texts().empty());

  set("Tow", 0);
  // Ending the tow shows "Towing OFF" once and gives the tow outputs back, as 0.
  update();
  update();
  EXPECT_EQ(texts(), std::vector<std::string>{towingOff});
  EXPECT_EQ(get("TowFBposition"), 0);

  // A tow that starts in the frame of a connection restart shows no "Towing".
  simconnect_host::clearCalls();
  set("Tow", -0.6);
  // -0.6 counts as a tow, but starting it in a restart frame marks it shown without a text. It
  // carries over to the next frame, and dropping to 0.5 ends it with only "Towing OFF".
  state.connectionRestarted = true;
  update();
  state.connectionRestarted = false;
  update();
  set("Tow", 0.5);
  update();
  EXPECT_EQ(texts(), std::vector<std::string>{towingOff});
}

TEST_P(HighWingCockpitTest, InputsOutliveARestart) {
  set("ControlLock2", 0);
  // The lock is cleared first, so the stored -1638 comes back unoffset as ≈ -9.998 after the
  // restart.
  control(125, -1638);
  restart();
  update();
  EXPECT_NEAR(get("ElevatorPosition"), -1638 / 163.83, 1e-12);
}

TEST_P(HighWingCockpitTest, TrimByHandDisconnectsTheAutopilotOrIsIgnored) {
  // The same inputs are sent with the autopilot off, then on. keyCount() before and keysSince()
  // after isolate the keys each pass sends.
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "autopilot on" : "autopilot off");
    autopilot(on);
    simconnect_host::clearCalls();
    const std::size_t keysBefore = keyCount();

    // Handled with the autopilot off: retransmitted as 65766 with its data unchanged.
    EXPECT_TRUE(control(hostEvent("AXIS_ELEV_TRIM_SET"), -1234));
    // The trim keys are observed: the host trims, and the base sees them too.
    EXPECT_FALSE(control(hostEvent("ELEV_TRIM_UP")));
    EXPECT_FALSE(control(hostEvent("ELEV_TRIM_DN")));
    const bool trimAxisTaken = axis(customAxis("Elevator_Trim"), 1000);

    const std::vector<std::uint32_t> newKeys = keysSince(keysBefore);
    // With the autopilot on, nothing is trimmed and the disconnect key 65791 goes out twice for
    // the four inputs. The trim axis result is only checked in this branch.
    if (on) {
      EXPECT_TRUE(trimAxisTaken);
      EXPECT_TRUE(transmittedOf({65766}).empty());
      EXPECT_EQ(newKeys, (std::vector<std::uint32_t>{65791, 65791}));
    } else {
      const auto trims = transmittedOf({65766});
      ASSERT_FALSE(trims.empty());
      EXPECT_EQ(trims.front(), (Transmitted{65766, -1234}));
      EXPECT_TRUE(newKeys.empty());
    }
  }
}

// Run with the autopilot off, to show that these presses send 65791 anyway and releases send
// nothing. ElecTrimButton reads 2 for trim up, 0 for yoke trim down and 1 once released.
TEST_P(HighWingCockpitTest, TrimSwitchAndYokeButtonAlwaysDisconnect) {
  struct Case {
    events::EventId id;
    const char* variable;
    double value;
    bool disconnects;
  };
  const Case cases[] = {
      {customKey("Trim_Up"), "ElecTrimButton", 2, true},
      {customKeyRelease("Trim_Up"), "ElecTrimButton", 1, false},
      {customKey("Yoke_Trim_Down"), "ElecTrimButton", 0, true},
      {customKeyRelease("Trim_Down"), "ElecTrimButton", 1, false},
      {customKey("Yoke_AP_Disconnect"), "YokeAutopilotButton", 1, true},
      {customKeyRelease("Yoke_AP_Disconnect"), "YokeAutopilotButton", 0, false},
  };
  // Each case reads keys from its own keyCount() mark, so the cases may share one autopilot
  // setting.
  autopilot(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::size_t keysBefore = keyCount();
    key(c.id);
    EXPECT_EQ(get(c.variable), c.value);
    const std::vector<std::uint32_t> newKeys = keysSince(keysBefore);
    EXPECT_EQ(newKeys,
              c.disconnects ? std::vector<std::uint32_t>{65791} : std::vector<std::uint32_t>{});
  }
}

// Push buttons follow press and release (1 then 0). The mode buttons only set 1, even from 1. The
// knobs step their counters by 1 from any start, including negative ones.
TEST_P(HighWingCockpitTest, AutopilotUnitKeys) {
  struct Case {
    events::EventId id;
    const char* variable;
    double before;
    double after;
  };
  const Case cases[] = {
      {customKey("AP_ON"), "kap140_ap_button", 0, 1},
      {customKeyRelease("AP_ON"), "kap140_ap_button", 1, 0},
      {customKey("AP_UP"), "kap140_up_button", 0, 1},
      {customKeyRelease("AP_UP"), "kap140_up_button", 1, 0},
      {customKey("AP_DOWN"), "kap140_dn_button", 0, 1},
      {customKeyRelease("AP_DOWN"), "kap140_dn_button", 1, 0},
      {customKey("AP_BARO"), "kap140_baro_button", 0, 1},
      {customKeyRelease("AP_BARO"), "kap140_baro_button", 1, 0},
      // Momentary buttons the panel's gauges set back; a second press keeps 1.
      {customKey("AP_HDG"), "kap140_hdg", 1, 1},
      {customKey("AP_NAV"), "kap140_nav", 0, 1},
      {customKey("AP_APR"), "kap140_apr", 0, 1},
      {customKey("AP_REV"), "kap140_rev", 0, 1},
      {customKey("AP_ALT"), "kap140_alt", 0, 1},
      {customKey("AP_ARM"), "kap140_arm", 0, 1},
      {customKey("AP_Inner_Knob_Left"), "kap140_InnerKnob", 0, -1},
      {customKey("AP_Inner_Knob_Right"), "kap140_InnerKnob", 7, 8},
      {customKey("AP_Outer_Knob_Left"), "kap140_OuterKnob", -3, -4},
      {customKey("AP_Outer_Knob_Right"), "kap140_OuterKnob", 0, 1},
      {customKey("Battery_ON"), "Battery1Switch", 0, 1},
      {customKey("Battery_OFF"), "Battery1Switch", 1, 0},
      {customKey("Generator_ON"), "Eng1_GeneratorSwitch", 0, 1},
      {customKey("Generator_OFF"), "Eng1_GeneratorSwitch", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    set(c.variable, c.before);
    EXPECT_TRUE(key(c.id));
    EXPECT_EQ(get(c.variable), c.after);
  }
}

// The ALT key's release, shared with "Yoke_AP_Alt", and the yoke key's press
// are the base's: the momentary ALT button stays for the panel to set back.
TEST_P(HighWingCockpitTest, AltReleaseAndYokeAltPressAreLeftToTheBase) {
  // expectLeftToBase checks that the base handles the id. kap140_alt staying 1 shows this family
  // did not clear it.
  for (const events::EventId id : {customKeyRelease("AP_ALT"), customKey("Yoke_AP_Alt")}) {
    SCOPED_TRACE(id);
    set("kap140_alt", 1);
    expectLeftToBase(Slot::kCustomKey, id);
    EXPECT_EQ(get("kap140_alt"), 1);
  }
}

// Four positions, 0 to 3. The keys clamp from any start, NaN included: 7 → 3 on DECR, -4 → 0 on
// INCR. The axis takes (data + 16383) / 327.68 as a percentage and divides it by 26, dropping the
// fraction. So 656 → 51.999 → 1, 657 → 52.002 → 2 and 16383 → 99.994 → 3. Data outside the axis
// range clamps to 0 or 3.
TEST_P(HighWingCockpitTest, FlapSelectorKeepsFourPositions) {
  struct Case {
    const char* what;
    events::EventId id;
    std::int32_t data;
    double before;
    double after;
  };
  const Case cases[] = {
      {"up", hostEvent("FLAPS_UP"), 0, 2, 0},
      {"1", hostEvent("FLAPS_1"), 0, 3, 1},
      {"2", hostEvent("FLAPS_2"), 0, 0, 2},
      {"3", hostEvent("FLAPS_3"), 0, 0, 3},
      {"down", hostEvent("FLAPS_DOWN"), 0, 1, 3},
      {"one more", hostEvent("FLAPS_INCR"), 0, 1, 2},
      {"more at the stop", hostEvent("FLAPS_INCR"), 0, 3, 3},
      {"more from NaN", hostEvent("FLAPS_INCR"), 0, kNaN, 3},
      {"less at the stop", hostEvent("FLAPS_DECR"), 0, 0, 0},
      {"less from NaN", hostEvent("FLAPS_DECR"), 0, kNaN, 0},
      {"less from beyond the stop", hostEvent("FLAPS_DECR"), 0, 7, 3},
      {"more from below the stop", hostEvent("FLAPS_INCR"), 0, -4, 0},
      {"axis lowest", hostEvent("AXIS_FLAPS_SET"), -16383, 3, 0},
      {"axis centre", hostEvent("AXIS_FLAPS_SET"), 0, 3, 1},  // 49.997 / 26
      {"axis just below 52", hostEvent("AXIS_FLAPS_SET"), 656, 0, 1},
      {"axis 52", hostEvent("AXIS_FLAPS_SET"), 657, 0, 2},
      {"axis highest", hostEvent("AXIS_FLAPS_SET"), 16383, 0, 3},
      {"set event uses the axis scale", hostEvent("FLAPS_SET"), 0, 0, 1},
      {"axis beyond its range", hostEvent("AXIS_FLAPS_SET"), 2000000000, 0, 3},
      {"axis below its range", hostEvent("AXIS_FLAPS_SET"), -2000000000, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    set("LandFlapsPos", c.before);
    EXPECT_TRUE(control(c.id, c.data));
    EXPECT_EQ(get("LandFlapsPos"), c.after);
  }
}

TEST_P(HighWingCockpitTest, FlapLeverAndEgtBugAxes) {
  constexpr auto kFlaps = customAxis("Flaps_Lever");
  constexpr auto kEgt = customAxis("EGT_Ref_Bug");
  struct Case {
    std::int32_t data;
    double flaps;
    double flapsInverted;
    double egt;
    double egtInverted;
  };
  // These axes span -32768..32767: EGT is (data + 32768) / 655.36, so 0 → 50 and 32767 → 99.998.
  // Flaps follow the /26 steps, and data beyond the range clamps. Inverted, the EGT bug gives 100
  // minus its value, and the flap lever gives 3 minus its plain position (1 → 2).
  const Case cases[] = {
      {-32768, 0, 3, 0, 100},
      {0, 1, 2, 50, 50},
      {32767, 3, 0, 65535 / 655.36, 100 - 65535 / 655.36},
      {std::numeric_limits<std::int32_t>::max(), 3, 0, 100, 0},
      {std::numeric_limits<std::int32_t>::min(), 0, 3, 0, 100},
  };
  // invert() is called only once, before the second pass, so the whole second pass runs inverted.
  for (const bool inverted : {false, true}) {
    if (inverted) {
      invert(kFlaps);
      invert(kEgt);
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.data) + (inverted ? " inverted" : ""));
      EXPECT_TRUE(axis(kFlaps, c.data));
      EXPECT_EQ(get("LandFlapsPos"), inverted ? c.flapsInverted : c.flaps);
      EXPECT_TRUE(axis(kEgt, c.data));
      EXPECT_NEAR(get("EGTGauge_ref"), inverted ? c.egtInverted : c.egt, 1e-9);
    }
  }
}

TEST_P(HighWingCockpitTest, CabinAndLogoLightsCycle) {
  struct Case {
    double cabin;
    double logo;
    std::vector<std::uint32_t> keys;
  };
  // 66376 is sent when either light is on, and 66579 when both lights match. A NaN cabin reads as
  // off.
  const Case cases[] = {
      {0, 0, {66579}}, {1, 0, {66376}}, {0, 1, {66376}}, {1, 1, {66579, 66376}}, {kNaN, 0, {66579}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cabin) + " " + std::to_string(c.logo));
    panel.setSimVar("LIGHT CABIN", "bool", 1, c.cabin);
    panel.setSimVar("LIGHT LOGO", "bool", 1, c.logo);
    const std::size_t keysBefore = keyCount();
    EXPECT_TRUE(control(events::kPanelLightsToggle, 1));
    EXPECT_EQ(keysSince(keysBefore), c.keys);
  }
}

TEST_P(HighWingCockpitTest, StarterFollowsTheMagnetoSwitch) {
  struct Case {
    const char* what;
    bool custom;
    events::EventId id;
    std::int32_t data;
    double left;
    double right;
    double before;
    double starter;
    std::vector<std::uint32_t> keys;
  };
  // Setting 4 or pressing a start event moves the starter to 1, and any other setting returns it
  // to 0. The increment key moves the starter only when both magnetos are on. Every increment and
  // decrement press still sends its own key.
  const Case cases[] = {
      {"set to start", false, hostEvent("MAGNETO_SET"), 4, 0, 0, 0, 1, {}},
      {"set to both", false, hostEvent("MAGNETO_SET"), 3, 0, 0, 1, 0, {}},
      {"engine 1 set to start", false, events::kMagneto1Set, 4, 0, 0, 0, 1, {}},
      {"engine 1 set off", false, events::kMagneto1Set, 0, 0, 0, 1, 0, {}},
      {"start", false, hostEvent("MAGNETO_START"), 0, 0, 0, 0, 1, {}},
      {"engine 1 start", false, hostEvent("MAGNETO1_START"), 0, 0, 0, 0, 1, {}},
      {"key up past both", true, customKey("Magneto_Inc."), 0, 1, 1, 0, 1, {66127}},
      {"key up to both", true, customKey("Magneto_Inc."), 0, 1, 0, 0, 0, {66127}},
      {"key up from right", true, customKey("Magneto_Inc."), 0, 0, 1, 0, 0, {66127}},
      {"key down", true, customKey("Magneto_Dec."), 0, 1, 1, 1, 0, {65634}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    panel.setSimVar("RECIP ENG LEFT MAGNETO", "bool", 1, c.left);
    panel.setSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1, c.right);
    set("Eng1_StarterSwitch", c.before);
    const std::size_t keysBefore = keyCount();
    // Custom keys go through key() and host events through control(), which carries the case's
    // data.
    EXPECT_TRUE(c.custom ? key(c.id) : control(c.id, c.data));
    EXPECT_EQ(get("Eng1_StarterSwitch"), c.starter);
    EXPECT_EQ(keysSince(keysBefore), c.keys);
  }
}

TEST_P(HighWingCockpitTest, AvionicsMasterIsPassedOnWithNoData) {
  // The event is forwarded as 66293 with data 0, whatever data it came with.
  EXPECT_TRUE(control(hostEvent("TOGGLE_AVIONICS_MASTER"), 5));
  EXPECT_EQ(transmitted(), (std::vector<Transmitted>{{66293, 0}}));
}

}  // namespace
