// The cockpit the Ghellan twin and the Oskil trainer share, run for each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "bridge/truncate.h"
#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/ghellan_style_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events::hostEvent;
using events_test::GhellanStyleTest;
using Sent = std::vector<events_test::Transmitted>;

// NaN and the int32 extremes feed lever and axis values that lie outside any defined or host-sent
// range.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t kMinData = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxData = std::numeric_limits<std::int32_t>::max();

TEST_P(GhellanStyleTest, FlapLeverStaysOnItsThreePositions) {
  struct Case {
    events::EventId id;
    double before;
    std::int32_t data;
    double after;
  };
  // Each row sets the lever to before, sends the event with data and expects after. The lever only
  // takes 0, 1 or 2; INCR and DECR stop at those ends.
  const Case cases[] = {
      {hostEvent("FLAPS_UP"), 2, 0, 0},
      {hostEvent("FLAPS_1"), 0, 0, 1},
      {hostEvent("FLAPS_2"), 0, 0, 2},
      {hostEvent("FLAPS_DOWN"), 0, 0, 2},
      {hostEvent("FLAPS_INCR"), 1, 0, 2},
      {hostEvent("FLAPS_INCR"), 2, 0, 2},
      {hostEvent("FLAPS_DECR"), 1, 0, 0},
      {hostEvent("FLAPS_DECR"), 0, 0, 0},
      {hostEvent("AXIS_FLAPS_SET"), 0, -16383, 0},
      {hostEvent("AXIS_FLAPS_SET"), 0, 0, 1},
      {hostEvent("AXIS_FLAPS_SET"), 0, 16383, 2},
      {hostEvent("FLAPS_SET"), 0, 0, 1},
      {hostEvent("FLAPS_SET"), 0, 13108, 1},  // just below 90 % of the axis travel
      {hostEvent("FLAPS_SET"), 0, 13109, 2},
      {hostEvent("FLAPS_SET"), 2, -1638, 0},  // just below 45 %
      {hostEvent("FLAPS_SET"), 2, -1637, 1},
      // Out of the lever's range: a value another gauge left, or data beyond
      // the host's axis range.
      {hostEvent("FLAPS_INCR"), -3, 0, 0},
      {hostEvent("FLAPS_DECR"), 5, 0, 2},
      {hostEvent("FLAPS_INCR"), kNaN, 0, 2},
      {hostEvent("FLAPS_SET"), 0, 32767, 2},
      {hostEvent("AXIS_FLAPS_SET"), 1, -32768, 0},
      {hostEvent("AXIS_FLAPS_SET"), 0, kMaxData, 2},
      {hostEvent("AXIS_FLAPS_SET"), 2, kMinData, 0},
  };
  // The lever value is set again before every row, so each row depends only on its own before
  // value.
  for (const auto& c : cases) {
    set("LandFlapsPos", c.before);
    EXPECT_TRUE(control(c.id, c.data));
    EXPECT_EQ(get("LandFlapsPos"), c.after)
        << "event " << c.id << " from " << c.before << " with data " << c.data;
  }
}

TEST_P(GhellanStyleTest, GearLeverIsUpOrDown) {
  struct Case {
    bool custom;
    events::EventId id;
    double before;
    double after;
  };
  // 0.7 toggles to 1 and 1.5 to 0, so a lever between the positions counts by the side it is
  // nearer. NaN and -1e12 both end at 0.
  const Case cases[] = {
      {false, hostEvent("GEAR_TOGGLE"), 0, 1},    {false, hostEvent("GEAR_TOGGLE"), 1, 0},
      {false, hostEvent("GEAR_TOGGLE"), 0.7, 1},  {false, hostEvent("GEAR_TOGGLE"), 1.5, 0},
      {false, hostEvent("GEAR_TOGGLE"), kNaN, 0}, {false, hostEvent("GEAR_TOGGLE"), -1e12, 0},
      {false, hostEvent("GEAR_UP"), 1, 0},        {false, hostEvent("GEAR_DOWN"), 0, 1},
      {true, customKey("Gear_Up"), 1, 0},         {true, customKey("Gear_Down"), 0, 1},
  };
  for (const auto& c : cases) {
    set("LandingGearLeverPos", c.before);
    // Host events go through control and custom keys go through key, and each handler call is
    // expected to report the event as handled.
    EXPECT_TRUE(c.custom ? key(c.id) : control(c.id));
    EXPECT_EQ(get("LandingGearLeverPos"), c.after) << "event " << c.id << " from " << c.before;
  }
}

// control only changes the stored inputs; the positions appear after update, which is why each
// check calls update first.
TEST_P(GhellanStyleTest, FlightControlEventsMoveTheInputsThatUpdateLimits) {
  const auto expectPositions = [&](double rudder, double elevator, double aileron, int line) {
    plane->update(connection);
    EXPECT_NEAR(get("RudderPosition"), rudder, 1e-9) << "line " << line;
    EXPECT_NEAR(get("ElevatorPosition"), elevator, 1e-9) << "line " << line;
    EXPECT_NEAR(get("AileronPosition"), aileron, 1e-9) << "line " << line;
  };
  // Axis data divided by 163.83 gives percent, so -8192 becomes about -50.003 and 16383 exactly
  // 100.
  const double elevator = -8192 / 163.83;
  const double aileron = 1638 / 163.83;
  EXPECT_TRUE(control(events::kAxisRudderSet, 16383));
  EXPECT_TRUE(control(events::kAxisElevatorSet, -8192));
  EXPECT_TRUE(control(events::kAxisAileronsSet, 1638));
  expectPositions(100, elevator, aileron, __LINE__);

  // Each key moves its input 5 points: two ELEV_DOWN add 10, AILERONS_RIGHT takes 5 off and
  // RUDDER_LEFT cannot pass 100.
  for (const events::EventId id : {hostEvent("RUDDER_LEFT"), hostEvent("ELEV_DOWN"),
                                   hostEvent("ELEV_DOWN"), hostEvent("AILERONS_RIGHT")}) {
    EXPECT_TRUE(control(id)) << id;
  }
  expectPositions(100, elevator + 10, aileron - 5, __LINE__);

  control(hostEvent("RUDDER_RIGHT"));
  control(hostEvent("AILERONS_LEFT"));
  control(hostEvent("ELEV_UP"));
  // Each reverse key takes back 5 points: rudder 100 to 95, aileron back to its axis value and
  // elevator down to +5.
  expectPositions(95, elevator + 5, aileron, __LINE__);

  EXPECT_TRUE(control(hostEvent("RUDDER_CENTER")));
  // RUDDER_CENTER zeroes only the rudder, and CENTER_AILER_RUDDER zeroes both that input and the
  // aileron but leaves the elevator.
  expectPositions(0, elevator + 5, aileron, __LINE__);
  control(hostEvent("RUDDER_LEFT"));
  EXPECT_TRUE(control(hostEvent("CENTER_AILER_RUDDER")));
  expectPositions(0, elevator + 5, 0, __LINE__);

  // Keys stop at full deflection.
  for (int i = 0; i < 30; ++i) {
    // Thirty 5-point steps would be 150, so reaching exactly ±100 shows the keys stop at full
    // deflection.
    control(hostEvent("RUDDER_RIGHT"));
    control(hostEvent("ELEV_UP"));
    control(hostEvent("AILERONS_LEFT"));
  }
  expectPositions(-100, -100, 100, __LINE__);
}

TEST_P(GhellanStyleTest, UpdateHoldsEachInputWithinItsLimits) {
  struct Case {
    double min;
    double max;
    std::int32_t data;
    double position;
  };
  // With min 20 and max 10, 819 (about 5) falls below the minimum and takes 20, while 4915 (about
  // 30) passes the minimum test and is capped at 10.
  const Case cases[] = {
      {-100, 100, 8192, 8192 / 163.83},
      {-100, 100, 32767, 100},  // beyond the host's axis range
      {-30, 40, -8192, -30},
      {20, 10, 819, 20},  // a minimum above the maximum wins
      {20, 10, 4915, 10},
  };
  for (const auto& c : cases) {
    // All three axes get the same limits, so one expected position covers them all.
    for (const std::string axis : {"Aileron", "Elevator", "Rudder"}) {
      set(axis + "Min", c.min);
      set(axis + "Max", c.max);
    }
    control(events::kAxisAileronsSet, c.data);
    control(events::kAxisElevatorSet, c.data);
    control(events::kAxisRudderSet, c.data);
    plane->update(connection);
    for (const char* position : {"AileronPosition", "ElevatorPosition", "RudderPosition"}) {
      EXPECT_EQ(get(position), c.position) << position << " " << c.min << " " << c.max;
    }
  }
}

// With ApDisableAileron at -1 and ApDisableElevator at 1, update leaves the positions the test
// wrote; at 0.5 and 0 it writes the axis inputs again. The rudder is never taken over.
TEST_P(GhellanStyleTest, AutopilotTakesOverAileronAndElevatorPositions) {
  control(events::kAxisAileronsSet, 8000);
  control(events::kAxisElevatorSet, 8000);
  control(events::kAxisRudderSet, 8000);
  set("AileronPosition", 7);
  set("ElevatorPosition", 9);
  set("ApDisableAileron", -1);
  set("ApDisableElevator", 1);
  plane->update(connection);
  EXPECT_EQ(get("AileronPosition"), 7);
  EXPECT_EQ(get("ElevatorPosition"), 9);
  EXPECT_EQ(get("RudderPosition"), 8000 / 163.83);

  set("ApDisableAileron", 0.5);
  set("ApDisableElevator", 0);
  plane->update(connection);
  EXPECT_EQ(get("AileronPosition"), 8000 / 163.83);
  EXPECT_EQ(get("ElevatorPosition"), 8000 / 163.83);
}

// The surfaces the aircraft computes go to the host as axis events when they
// moved by more than 0.1 since the last one sent.
TEST_P(GhellanStyleTest, UpdateSendsSurfaceValuesThatChanged) {
  // Keeps only the three surface events, then clears the recorded calls so that the next update's
  // output is read on its own.
  const auto surfaceEvents = [] {
    Sent sent;
    for (const auto& t : transmitted()) {
      if (t.id >= 124 && t.id <= 126) sent.push_back(t);
    }
    simconnect_host::clearCalls();
    return sent;
  };
  set("ElevatorValue", 50);
  set("AileronValue", -20);
  set("RudderValue", 0);
  plane->update(connection);
  // Data is value times 163.83 truncated toward zero: 50 gives 8191.5, sent as 8191, and -20 gives
  // -3276.6, sent as -3276.
  EXPECT_EQ(surfaceEvents(), (Sent{{125, 8191}, {126, -3276}, {124, 0}}));

  plane->update(connection);
  // Nothing changed since the last send, so the second update sends nothing.
  EXPECT_EQ(surfaceEvents(), Sent{});

  set("ElevatorValue", 50.05);  // not more than 0.1 away
  set("RudderValue", 0.2);
  plane->update(connection);
  // Elevator moved 0.05, which is not more than 0.1; rudder moved 0.2 and goes out as 0.2 × 163.83
  // = 32.766, truncated to 32.
  EXPECT_EQ(surfaceEvents(), (Sent{{124, 32}}));

  // A value beyond what an axis event carries is sent as the bound on its
  // side; NaN never counts as a change.
  set("AileronValue", 1e12);
  set("ElevatorValue", kNaN);
  plane->update(connection);
  // 1e12 × 163.83 is beyond int32, so the aileron goes out as the int32 maximum. The NaN elevator
  // sends nothing.
  EXPECT_EQ(surfaceEvents(), (Sent{{126, 2147483647}}));
}

TEST_P(GhellanStyleTest, TowSelectsTheTugDirection) {
  struct Case {
    double tow;
    double forwardBack;
    double leftRight;
  };
  // Per these rows, 1 to 2.9 gives forward/back 100 or -100 and 3 to 4.5 gives left/right 100 or
  // -100. Tow 0.5, -0.5, -1, 5, NaN and ±1e12 leave both at 0.
  const Case cases[] = {
      {1, 100, 0}, {2.9, -100, 0}, {3, 0, 100},  {4.5, 0, -100}, {-1, 0, 0},    {5, 0, 0},
      {0.5, 0, 0}, {-0.5, 0, 0},   {kNaN, 0, 0}, {1e12, 0, 0},   {-1e12, 0, 0},
  };
  // Both positions start each row at 55, so a 0 expected afterwards shows that update cleared
  // them.
  for (const auto& c : cases) {
    set("TowFBposition", 55);
    set("TowLRposition", 55);
    set("Tow", c.tow);
    plane->update(connection);
    EXPECT_EQ(get("TowFBposition"), c.forwardBack) << "Tow " << c.tow;
    EXPECT_EQ(get("TowLRposition"), c.leftRight) << "Tow " << c.tow;
  }
}

// One frame each: the tow value, whether the connection restarted in that
// frame, and the text shown then ("" for none).
struct TowFrame {
  double tow;
  bool restarted;
  std::string text;
};

// The texts shown so far, as type, seconds, event id, size and text.
std::vector<std::string> textsShown() {
  // Only SimConnect_Text calls count; the first four recorded args are joined with the text in the
  // order that the towing strings below use.
  std::vector<std::string> texts;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function != "SimConnect_Text") continue;
    std::string text(call.bytes.begin(), call.bytes.end());
    // The text bytes include the terminating null. It is dropped here so that the string compares
    // as plain text.
    if (!text.empty() && text.back() == '\0') text.pop_back();
    texts.push_back(call.args.at(0) + " " + call.args.at(1) + " " + call.args.at(2) + " " +
                    call.args.at(3) + " " + text);
  }
  return texts;
}

TEST_P(GhellanStyleTest, TowingTextsOncePerTowingPeriod) {
  // Type, duration 0, event id 373 and size 7, which is "Towing" plus its null byte; the off text
  // lasts 2 seconds and is 11 bytes.
  const std::string towing = std::to_string(SIMCONNECT_TEXT_TYPE_PRINT_YELLOW) + " 0 373 7 Towing";
  const std::string towingOff =
      std::to_string(SIMCONNECT_TEXT_TYPE_PRINT_CYAN) + " 2 373 11 Towing OFF";
  // A tow of 0.2 counts as ended and -1 as under way, so a text appears only when that state
  // flips. The flip into towing is not announced in a restart frame.
  const TowFrame frames[] = {
      {0, false, ""},
      {1, false, towing},
      {2, false, ""},
      {0, false, towingOff},
      {0, false, ""},
      // A tow that starts in the frame of a restart is not announced; its end is.
      {3, true, ""},
      {3, false, ""},
      {0.2, false, towingOff},
      {-1, false, towing},
      {0, true, towingOff},
  };
  int frame = 0;
  for (const auto& f : frames) {
    // The fixture's restart flag is set per frame before update, so each row controls whether its
    // own frame counts as a restart.
    state.connectionRestarted = f.restarted;
    set("Tow", f.tow);
    plane->update(connection);
    EXPECT_EQ(textsShown(),
              f.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.text})
        << "frame " << frame;
    // Clearing after each frame keeps each expectation to that frame's texts alone.
    simconnect_host::clearCalls();
    ++frame;
  }
}

// The towing text state lives at module level: a new handler object (a
// watchdog restart) does not announce a tow already under way again.
TEST_P(GhellanStyleTest, TowingTextStateOutlivesTheHandlerObject) {
  set("Tow", 1);
  // This first update shows "Towing" on the old handler object.
  plane->update(connection);
  // The new handler object below is built with the restart flag set and updated once, then updated
  // again without it. Neither update may announce the tow a second time.
  state.connectionRestarted = true;
  plane = makePlane();
  connection = openConnection();
  plane->registerEvents(connection);
  plane->update(connection);
  state.connectionRestarted = false;
  plane->update(connection);
  set("Tow", 0);
  plane->update(connection);
  const auto texts = textsShown();
  // Exactly two texts means the tow start was announced once across both handler objects and the
  // end once.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(texts[0].ends_with(" Towing"));
  EXPECT_TRUE(texts[1].ends_with(" Towing OFF"));
}

struct LightCase {
  events::EventId id;
  std::string variable;
  double before;
  double after;  // when handled here
};

// Light and pitot-heat events carrying 42 ask for the host's own action.
TEST_P(GhellanStyleTest, LightEventsWith42GoToTheHost) {
  // Each row is sent twice: with data 42 the variable stays as it was and the event goes on to the
  // host with data 0; with data 1 the cockpit handles it and sends nothing.
  const LightCase cases[] = {
      {65560, "StrobeLightSwitch", 0, 1},   // STROBES_TOGGLE
      {65751, "LandingLightSwitch", 1, 0},  // LANDING_LIGHTS_TOGGLE
      {66379, "NavLightSwitch", 0.7, 1},    // TOGGLE_NAV_LIGHTS: 0.7 counts as off
      {65858, "PitotHeatSwitch", 0, 1},     // PITOT_HEAT_TOGGLE
      {66072, "PitotHeatSwitch", 0, 1},     // PITOT_HEAT_ON
      {66073, "PitotHeatSwitch", 1, 0},     // PITOT_HEAT_OFF
  };
  for (const auto& c : cases) {
    set(c.variable, c.before);
    EXPECT_TRUE(control(c.id, 42));
    EXPECT_EQ(get(c.variable), c.before) << c.id;
    // transmitted() still holds the previous row's data-1 call, which sent nothing, so only this
    // 42 event is expected.
    EXPECT_EQ(transmitted(), (Sent{{c.id, 0}})) << c.id;
    simconnect_host::clearCalls();

    EXPECT_TRUE(control(c.id, 1));
    EXPECT_EQ(get(c.variable), c.after) << c.id;
    EXPECT_EQ(transmitted(), Sent{}) << c.id;
  }
  // The mapped events reach the host as its own.
  const auto actions = simconnect_host::hostActions();
  // One host action per row shows that each forwarded event reached the host as the host's own
  // named event with data 0.
  ASSERT_EQ(actions.size(), std::size(cases));
  EXPECT_EQ(actions.front().eventName, "STROBES_TOGGLE");
  EXPECT_EQ(actions.front().source, "events");
  EXPECT_EQ(actions.front().data, 0u);
}

TEST_P(GhellanStyleTest, LightSwitchEvents) {
  const struct {
    events::EventId id;
    std::int32_t data;
    std::string variable;
    double before;
    double after;
  } cases[] = {
      {66052, 42, "StrobeLightSwitch", 0, 1},  // STROBES_ON: 42 is not passed on
      {66053, 0, "StrobeLightSwitch", 1, 0},   // STROBES_OFF
      {66054, 1, "StrobeLightSwitch", 0, 1},   // STROBES_SET
      {66054, -1, "StrobeLightSwitch", 0, 4294967295.0},
      {66059, 0, "LandingLightSwitch", 0, 1},     // LANDING_LIGHTS_ON
      {66060, 0, "LandingLightSwitch", 1, 0},     // LANDING_LIGHTS_OFF
      {66061, 42, "LandingLightSwitch", 0, 42},   // LANDING_LIGHTS_SET
      {66074, 0, "PitotHeatSwitch", 1, 0},        // PITOT_HEAT_SET
      {65571, 0, "Eng1_CarbHeatSwitch", 0, 100},  // ANTI_ICE_TOGGLE
      {65571, 0, "Eng1_CarbHeatSwitch", 0.5, 0},
      {65571, 0, "Eng1_CarbHeatSwitch", 100, 0},
  };
  // Unlike the toggle events, the ON, OFF and SET events here are handled locally even with data
  // 42. STROBES_SET stores -1 as 4294967295, the data read as unsigned 32-bit, and
  // LANDING_LIGHTS_SET stores 42 itself.
  for (const auto& c : cases) {
    set(c.variable, c.before);
    EXPECT_TRUE(control(c.id, c.data));
    EXPECT_EQ(get(c.variable), c.after) << c.id << " with " << c.data;
  }
  // No row forwards anything to the host.
  EXPECT_TRUE(transmitted().empty());
}

TEST_P(GhellanStyleTest, PanelLightsKeyCyclesCabinThenLogo) {
  struct Case {
    double cabin;
    double logo;
    std::vector<std::uint32_t> keys;
  };
  // The cabin and logo values decide which toggle keys go out. 65537 acts like 1 because only its
  // low 16 bits count, and NaN counts as off.
  const Case cases[] = {
      {0, 0, {66579}},         // all off: cabin on
      {1, 0, {66376}},         // cabin on: logo on too
      {0, 1, {66376}},         // logo alone: logo off
      {1, 1, {66579, 66376}},  // both: both off
      {65537, 0, {66376}},     // counted in 16 bits
      {kNaN, 0, {66579}},      // no defined number: counted as off
  };
  for (const auto& c : cases) {
    panel.setSimVar("LIGHT CABIN", "bool", 1, c.cabin);
    panel.setSimVar("LIGHT LOGO", "bool", 1, c.logo);
    // Only the keys sent by this row are compared, counted from the number already recorded.
    const std::size_t before = panel.keyEvents().size();
    EXPECT_TRUE(control(65750));
    const auto keys = keyEventIds();
    EXPECT_EQ(std::vector<std::uint32_t>(keys.begin() + before, keys.end()), c.keys)
        << c.cabin << " " << c.logo;
  }
}

TEST_P(GhellanStyleTest, BrakeKeysReleaseTheParkingBrakeUnlessItsLeverIsDragged) {
  struct Case {
    events::EventId id;
    double parkingBrake;
    double leverDrag;
    bool released;
    bool left;
    bool right;
  };
  // Any nonzero parking brake indicator, 1 or -1, gets the release event 65752, but a lever drag
  // of 0.5 blocks it. BRAKES sets both pedals active and the side keys only their own.
  const Case cases[] = {
      {hostEvent("BRAKES"), 1, 0, true, true, true},
      {hostEvent("BRAKES"), 1, 0.5, false, true, true},
      {hostEvent("BRAKES"), 0, 0, false, true, true},
      {hostEvent("BRAKES_LEFT"), 1, 0, true, true, false},
      {hostEvent("BRAKES_RIGHT"), -1, 0, true, false, true},
      {hostEvent("BRAKES_RIGHT"), 0, 0, false, false, true},
  };
  for (const auto& c : cases) {
    // The family is flown again for each case, so every case starts from the state fly sets up.
    fly(GetParam());
    panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, c.parkingBrake);
    set("ParkingBrakeLeverDrag", c.leverDrag);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(transmitted(), (c.released ? Sent{{65752, 0}} : Sent{})) << c.id;
    EXPECT_EQ(plane->leftBrake().active, c.left) << c.id;
    EXPECT_EQ(plane->rightBrake().active, c.right) << c.id;
  }
}

TEST_P(GhellanStyleTest, BrakeAxesSetThePedalsAndStopTheBrakeKeys) {
  EXPECT_TRUE(control(hostEvent("AXIS_LEFT_BRAKE_SET"), 16383));
  // The pedal maps -16383 to 0 and 16383 to 32766 / 327.68, about 99.994.
  EXPECT_NEAR(get("BrakeLPosition"), 99.994, 0.0005);
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), -16383));
  EXPECT_EQ(get("BrakeRPosition"), 0);
  // Beyond the host's axis range the pedal stays within its travel.
  control(hostEvent("AXIS_RIGHT_BRAKE_SET"), kMinData);
  EXPECT_EQ(get("BrakeRPosition"), 0);
  control(hostEvent("AXIS_LEFT_BRAKE_SET"), kMaxData);
  EXPECT_EQ(get("BrakeLPosition"), 100);
  // After the axes have driven both pedals, the brake keys no longer set them active.
  EXPECT_TRUE(plane->leftBrake().axisDriven);
  EXPECT_TRUE(plane->rightBrake().axisDriven);

  // From now on the keys only release the parking brake.
  panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, 1);
  // BRAKES now only releases the set parking brake by sending 65752.
  control(hostEvent("BRAKES"));
  EXPECT_FALSE(plane->leftBrake().active);
  EXPECT_FALSE(plane->rightBrake().active);
  EXPECT_EQ(transmitted(), (Sent{{65752, 0}}));
  simconnect_host::clearCalls();

  // With the parking brake set an axis releases it and the pedals read 0.
  set("BrakeRPosition", 40);
  // The axis call sends the release, and both pedals read 0 afterwards, including the right pedal
  // the test set to 40.
  control(hostEvent("AXIS_LEFT_BRAKE_SET"), 0);
  EXPECT_EQ(transmitted(), (Sent{{65752, 0}}));
  EXPECT_EQ(get("BrakeLPosition"), 0);
  EXPECT_EQ(get("BrakeRPosition"), 0);
  simconnect_host::clearCalls();

  // While the pilot drags the lever nothing more happens.
  set("ParkingBrakeLeverDrag", 1);
  set("BrakeLPosition", 30);
  // With the lever dragged the axis call neither sends a release nor moves the pedal, which keeps
  // the 30 written just before.
  control(hostEvent("AXIS_LEFT_BRAKE_SET"), 0);
  EXPECT_EQ(transmitted(), Sent{});
  EXPECT_EQ(get("BrakeLPosition"), 30);
}

TEST_P(GhellanStyleTest, EngineAndFuelEvents) {
  // Both magneto start events turn the starter switch on.
  for (const events::EventId id : {hostEvent("MAGNETO_START"), hostEvent("MAGNETO1_START")}) {
    set("Eng1_StarterSwitch", 0);
    EXPECT_TRUE(control(id));
    EXPECT_EQ(get("Eng1_StarterSwitch"), 1) << id;
  }
  EXPECT_TRUE(control(65957));  // FUEL_SELECTOR_LEFT
  EXPECT_EQ(get("FSelOskilState"), 2);
  EXPECT_TRUE(control(65958));  // FUEL_SELECTOR_RIGHT
  EXPECT_EQ(get("FSelOskilState"), 1);
  control(65956);  // FUEL_SELECTOR_ALL is the host's alone
  EXPECT_EQ(get("FSelOskilState"), 1);
  EXPECT_EQ(transmitted(), Sent{});

  // The automatic start is refused while the aircraft stands on jacks.
  for (const double onJacks : {-1.0, 0.6}) {
    set("OnJacks", onJacks);
    // -1 and 0.6 both count as on jacks and transmit nothing; 0.5 below counts as off them and
    // lets the start through.
    EXPECT_TRUE(control(66224));
  }
  EXPECT_EQ(transmitted(), Sent{});
  set("OnJacks", 0.5);
  EXPECT_TRUE(control(66224));
  EXPECT_TRUE(control(hostEvent("TOGGLE_AVIONICS_MASTER")));
  // Each forwarded event goes out with data 0; the avionics master toggle goes out as 66293.
  EXPECT_EQ(transmitted(), (Sent{{66224, 0}, {66293, 0}}));
}

TEST_P(GhellanStyleTest, CustomKeysWorkTheCockpitSwitches) {
  struct Case {
    events::EventId id;
    std::string variable;
    double before;
    double after;
  };
  // Most keys set a switch to 1 or 0 or toggle it; carb heat toggles between 0 and 100. The red
  // light at 0.4 becomes 1, so 0.4 counts as off.
  const Case cases[] = {
      {customKey("Engine_Starter"), "Eng1_StarterSwitch", 0, 1},
      {customKeyRelease("Engine_Starter"), "Eng1_StarterSwitch", 1, 0},
      {customKey("Landing_Lamps_Left"), "LandingLightLeftSwitch", 0, 1},
      {customKey("Landing_Lamps_Right"), "LandingLightRightSwitch", 1, 0},
      {customKey("Carb_Heat"), "Eng1_CarbHeatSwitch", 0, 100},
      {customKey("Carb_Heat"), "Eng1_CarbHeatSwitch", 100, 0},
      {customKey("Red_Cockpit_Light"), "CabinRedLightSwitch", 0.4, 1},
      {customKey("Smoke_Switch"), "SmokeSwitch", 1, 0},
      {customKey("AP_ALT"), "ApAltButton", 0, 1},
      {customKeyRelease("AP_ALT"), "ApAltButton", 1, 0},
      {customKey("AP_ON"), "ApOnOffButton", 0, 1},
      {customKeyRelease("AP_ON"), "ApOnOffButton", 1, 0},
      {customKey("AP_LEFT"), "ApLeftArrowButton", 0, 1},
      {customKeyRelease("AP_LEFT"), "ApLeftArrowButton", 1, 0},
      {customKey("AP_RIGHT"), "ApRightArrowButton", 0, 1},
      {customKeyRelease("AP_RIGHT"), "ApRightArrowButton", 1, 0},
      {customKey("AP_Control_Wheel_Switch"), "ApControlStickButton", 0, 1},
      {customKeyRelease("AP_Control_Wheel_Switch"), "ApControlStickButton", 1, 0},
      {customKey("Autopilot_Master"), "ApMaster", 0, 1},
      {customKey("Autopilot_Master"), "ApMaster", 1, 0},
      {customKey("Battery_ON"), "Battery1Switch", 0, 1},
      {customKey("Battery_OFF"), "Battery1Switch", 1, 0},
      {customKey("Generator_ON"), "Eng1_GeneratorSwitch", 0, 1},
      {customKey("Generator_OFF"), "Eng1_GeneratorSwitch", 1, 0},
  };
  for (const auto& c : cases) {
    set(c.variable, c.before);
    EXPECT_TRUE(key(c.id)) << c.id;
    EXPECT_EQ(get(c.variable), c.after) << c.id << " from " << c.before;
  }

  // The yoke's altitude button is not this cockpit's.
  set("ApAltButton", 0);
  // Yoke_AP_Alt must leave ApAltButton as it was.
  key(customKey("Yoke_AP_Alt"));
  EXPECT_EQ(get("ApAltButton"), 0);
}

TEST_P(GhellanStyleTest, CustomKeysWorkingTwoSwitches) {
  // Each flood light toggles from its own value.
  set("CabinFlood1LightSwitch", 1);
  set("CabinFlood2LightSwitch", 0);
  EXPECT_TRUE(key(customKey("White_Cockpit_Light")));
  EXPECT_EQ(get("CabinFlood1LightSwitch"), 0);
  EXPECT_EQ(get("CabinFlood2LightSwitch"), 1);

  // The vents follow the left one: closed only when it is exactly closed.
  const double vents[][2] = {{0, 100}, {100, 0}, {0.5, 0}};
  // Only a left lever at exactly 0 opens both to 100; 100 and 0.5 close both, whatever the right
  // lever held.
  for (const auto& [before, after] : vents) {
    set("CabinVentLeftLever", before);
    set("CabinVentRightLever", 50);
    EXPECT_TRUE(key(customKey("Cockpit_Ventilation")));
    EXPECT_EQ(get("CabinVentLeftLever"), after) << before;
    EXPECT_EQ(get("CabinVentRightLever"), after) << before;
  }
}

// The host's magneto switch, which the keys move one position at a time:
// off, right, left, both, start.
void followMagnetoKeys(simhost::PanelHost& panel, int& position) {
  // show turns the host's two magneto flags on for a position: right at 1, left at 2, and both at
  // 3 and at 4.
  const auto show = [&panel](int at) {
    panel.setSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1, at == 1 || at >= 3);
    panel.setSimVar("RECIP ENG LEFT MAGNETO", "bool", 1, at == 2 || at >= 3);
  };
  show(position);
  // The observer moves the host switch one step for each key, 66127 up and 66126 down, and stops
  // at 4 and at 0, as the host switch itself does.
  panel.setKeyObserver([&position, show](const simhost::KeyEvent& key) {
    if (key.eventId == 66127 && position < 4) ++position;
    if (key.eventId == 66126 && position > 0) --position;
    show(position);
  });
}

TEST_P(GhellanStyleTest, MagnetoKeysWalkOffLeftRightBothAndStop) {
  // These values match the host positions in followMagnetoKeys, so position reads directly as one
  // of them.
  enum { kOff, kRight, kLeft, kBoth };
  int position = kOff;
  followMagnetoKeys(panel, position);
  const auto press = [&](events::EventId id) {
    EXPECT_TRUE(key(id));
    return position;
  };
  // The cockpit order is off, left, right, both, so a single press can move the host switch more
  // than one step, for instance off to left.
  EXPECT_EQ(press(customKey("Magneto_Inc.")), kLeft);
  EXPECT_EQ(press(customKey("Magneto_Inc.")), kRight);
  EXPECT_EQ(press(customKey("Magneto_Inc.")), kBoth);
  // At both no key is sent, so the host switch never reaches the start position.
  const std::size_t keysAtBoth = panel.keyEvents().size();
  EXPECT_EQ(press(customKey("Magneto_Inc.")), kBoth);  // never on to start
  EXPECT_EQ(panel.keyEvents().size(), keysAtBoth);
  EXPECT_EQ(press(customKey("Magneto_Dec.")), kRight);
  EXPECT_EQ(press(customKey("Magneto_Dec.")), kLeft);
  EXPECT_EQ(press(customKey("Magneto_Dec.")), kOff);
  const std::size_t keysAtOff = panel.keyEvents().size();
  EXPECT_EQ(press(customKey("Magneto_Dec.")), kOff);
  // At off a further decrement still sends two 66126 keys, and the observer keeps the position at
  // 0.
  const auto keys = keyEventIds();
  EXPECT_EQ(std::vector<std::uint32_t>(keys.begin() + keysAtOff, keys.end()),
            (std::vector<std::uint32_t>{66126, 66126}));
  // The observer captures the local position by reference, so it is removed before the test
  // returns.
  panel.setKeyObserver(nullptr);
}

TEST_P(GhellanStyleTest, CustomAxesSetTheCabinKnobs) {
  struct Case {
    events::EventId id;
    std::string variable;
    std::int32_t data;
    double value;
  };
  // Custom axes map -32768 to 0 and 32767 to 65535 / 655.36, with 0 giving 50. int32 extremes stay
  // within 0 to 100.
  const Case cases[] = {
      {customAxis("Cockpit_Ventilation"), "CabinVent", -32768, 0},
      {customAxis("Cockpit_Heat"), "CabinTempControl", 0, 50},
      {customAxis("EGT_Ref_Bug"), "EGTGauge_ref", 32767, 65535 / 655.36},
      {customAxis("EGT_Ref_Bug"), "EGTGauge_ref", kMaxData, 100},
      {customAxis("Cockpit_Heat"), "CabinTempControl", kMinData, 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(axis(c.id, c.data));
    EXPECT_NEAR(get(c.variable), c.value, 1e-9) << c.variable << " " << c.data;
  }
  // An inverted row turns the knob the other way.
  events::findAxisEntryById(plane->axisTable(), customAxis("Cockpit_Heat")).inverted = true;
  // With the row inverted, -16384 is read as 16384, giving (16384 + 32768) / 655.36 = 75.
  axis(customAxis("Cockpit_Heat"), -16384);
  EXPECT_NEAR(get("CabinTempControl"), 75, 1e-9);
}

// Each family registers its panel variables, then maps its own host events,
// each mapped before it joins group 0 with its maskable flag, ahead of the
// common map. The Oskil maps the magneto events first; the Ghellan registers
// its second mixture lever last.
TEST_P(GhellanStyleTest, RegistersItsVariablesThenItsEventsInOrder) {
  struct Registered {
    std::int32_t family;
    std::vector<std::string> variables;  // after the cockpit's twelve
    std::vector<std::string> events;     // before the cockpit's own
  };
  // Each family's row gives what it adds beyond the shared cockpit: the Oskil adds magneto events
  // ahead of it and the Ghellan adds one variable after it.
  const Registered table[] = {
      {events_test::kOskil,
       {},
       {"MAGNETO1_SET 66400 0", "MAGNETO_SET 66399 0", "MAGNETO_START 66027 0",
        "MAGNETO1_START 65931 0"}},
      {events_test::kGhellan, {"Eng2_MixtureManualLever"}, {}},
  };
  // The twelve variables every family registers first, in this order.
  std::vector<std::string> variables = {"ApMaster",
                                        "ApOnOffButton",
                                        "ApLeftArrowButton",
                                        "ApRightArrowButton",
                                        "ApControlStickButton",
                                        "ApAltButton",
                                        "CabinVentLeftLever",
                                        "CabinVentRightLever",
                                        "CabinFlood1LightSwitch",
                                        "CabinFlood2LightSwitch",
                                        "LandingLightLeftSwitch",
                                        "LandingLightRightSwitch"};
  // Each entry is "NAME ID MASKABLE"; the fuel selectors are the only non-maskable ones.
  const std::vector<std::string> cockpitEvents = {
      "FUEL_SELECTOR_LEFT 65957 0",   "FUEL_SELECTOR_RIGHT 65958 0",
      "FUEL_SELECTOR_ALL 65956 0",    "TOGGLE_NAV_LIGHTS 66379 1",
      "TOGGLE_BEACON_LIGHTS 66239 1", "STROBES_TOGGLE 65560 1",
      "STROBES_ON 66052 1",           "STROBES_OFF 66053 1",
      "STROBES_SET 66054 1",          "LANDING_LIGHTS_TOGGLE 65751 1",
      "LANDING_LIGHTS_ON 66059 1",    "LANDING_LIGHTS_OFF 66060 1",
      "LANDING_LIGHTS_SET 66061 1",   "PITOT_HEAT_TOGGLE 65858 1",
      "PITOT_HEAT_ON 66072 1",        "PITOT_HEAT_OFF 66073 1",
      "PITOT_HEAT_SET 66074 1",       "PANEL_LIGHTS_TOGGLE 65750 1",
      "ENGINE_AUTO_START 66224 1"};
  // GetParam() is the family's code, and it picks that family's row.
  const auto own = std::find_if(std::begin(table), std::end(table),
                                [&](const Registered& r) { return r.family == GetParam(); });
  ASSERT_NE(own, std::end(table));
  variables.insert(variables.end(), own->variables.begin(), own->variables.end());
  EXPECT_EQ(registeredNames, variables);

  // Each "NAME ID MASKABLE" from a mapping and the group addition after it.
  std::vector<std::string> expected = own->events;
  expected.insert(expected.end(), cockpitEvents.begin(), cockpitEvents.end());
  std::vector<std::string> made;
  std::string mapped;
  // A mapping is held until its group addition arrives. A second mapping before that, or an
  // addition for a different id, fails the test.
  for (const auto& call : registration) {
    // The loop stops once the expected count is reached, so the common map registered afterwards
    // is not compared.
    if (made.size() == expected.size()) break;
    if (call.function == "SimConnect_MapClientEventToSimEvent") {
      EXPECT_TRUE(mapped.empty()) << mapped << " never joined the group";
      mapped = call.args.at(1) + " " + call.args.at(0);
    } else if (call.function == "SimConnect_AddClientEventToNotificationGroup") {
      EXPECT_EQ(call.args.at(0), "0");
      // The group addition's id must equal the id of the mapping held.
      EXPECT_EQ(mapped.substr(mapped.find(' ') + 1), call.args.at(1)) << "added before mapped";
      made.push_back(mapped + " " + call.args.at(2));
      mapped.clear();
    }
  }
  EXPECT_EQ(made, expected);
}

// The cockpit tests run once per family returned by ghellanStyleFamilies, and each run is named by
// familyName.
INSTANTIATE_TEST_SUITE_P(Families, GhellanStyleTest,
                         ::testing::ValuesIn(events_test::ghellanStyleFamilies()),
                         events_test::familyName);

}  // namespace
