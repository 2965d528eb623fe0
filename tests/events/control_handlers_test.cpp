/*
 * Table-driven tests for the base plane's host-event handler, which limits flight-control axes
 * under the control locks, steps control and selector keys, ramps brakes, toggles switches and
 * filters spoiler data. Each test writes panel variables through the fixture's `set`, clears the
 * recorded host calls, feeds an event id and data to `control`, then reads variables back and
 * compares `transmitted()` with the events the handler is expected to send on. `control` returns
 * true when the handler takes the event, and the last test checks that ids owned by other handlers
 * get false and send nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "events/input/host_event_map.h"
#include "events/plane/held_controls.h"
#include "tests/events/base_handler_fixture.h"

namespace {

using events::hostEvent;
using events_test::BaseHandlerFixture;
using events_test::Transmitted;
using Sent = std::vector<Transmitted>;

// Lock and parking-brake values of NaN are fed in to fix how the handler treats an unreadable
// indicator: the rows below expect NaN to behave like an engaged lock or a set brake.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The most negative int32 has no positive counterpart in int32, so rows with it check that a
// magnitude test on the data does not let it through.
constexpr std::int32_t kMinData = std::numeric_limits<std::int32_t>::min();
// Sentinel written before each case; finding it unchanged afterwards proves the handler did not
// write the variable.
constexpr double kUntouched = -777;

class ControlEventTest : public BaseHandlerFixture {};

// Going by the rows, ControlLock1 guards ids 125 and 124 and ControlLock2 guards id 126, and a
// lock counts as engaged from 0.5 upwards or when it is NaN (0.49 still passes). Under its lock an
// axis passes only while the data magnitude is below 2000, so 1999 passes and 2000 does not. A
// passing axis writes data / 163.83 to its position and is sent on with the same id and data. A
// rejected one writes nothing and sends nothing.
TEST_F(ControlEventTest, FlightAxesPassOnlySmallDeflectionsUnderTheirLock) {
  struct Case {
    double lock1, lock2;
    events::EventId id;
    std::int32_t data;
    const char* position;
    bool passes;
  };
  const Case cases[] = {
      {1, 0, 125, 1999, "ElevatorPosition", true},
      {1, 0, 125, -1999, "ElevatorPosition", true},
      {1, 0, 125, 2000, "ElevatorPosition", false},
      {1, 0, 125, -2000, "ElevatorPosition", false},
      {1, 0, 125, kMinData, "ElevatorPosition", false},
      {0, 1, 125, 16383, "ElevatorPosition", true},  // the aileron lock leaves the elevator
      {0.49, 0, 124, -16383, "RudderPosition", true},
      {0.5, 0, 124, 3000, "RudderPosition", false},
      {kNaN, 0, 124, 3000, "RudderPosition", false},
      {0, 1, 126, 5000, "AileronPosition", false},
      {1, 0, 126, 5000, "AileronPosition", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.position) + " data " + std::to_string(c.data) + " locks " +
                 std::to_string(c.lock1) + "/" + std::to_string(c.lock2));
    set("ControlLock1", c.lock1);
    set("ControlLock2", c.lock2);
    set(c.position, kUntouched);
    // Calls from earlier cases are cleared so that `transmitted()` holds only this case's event.
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id, c.data));
    if (c.passes) {
      EXPECT_DOUBLE_EQ(get(c.position), c.data / 163.83);
      EXPECT_EQ(transmitted(), (Sent{{c.id, c.data}}));
    } else {
      EXPECT_EQ(get(c.position), kUntouched);
      EXPECT_TRUE(transmitted().empty());
    }
  }
  set("ControlLock1", 1);
  // Spot check of the scaling: 1999 / 163.83 is about 12.2 percent.
  control(125, 1999);
  EXPECT_NEAR(get("ElevatorPosition"), 12.2, 0.01);
}

// Elevator, aileron and rudder keys move their position by 5 and clamp to plus or minus 100. For
// example, 97 goes to 100 rather than 102, and 3 goes to -2 on RUDDER_RIGHT. Each key's own data,
// 7 here, is passed on unchanged.
TEST_F(ControlEventTest, ControlKeysStepToTheStopAndPassTheirDataOn) {
  struct Case {
    const char* hostEvent;
    events::EventId id;
    const char* position;
    double before, after;
  };
  const Case cases[] = {
      {"ELEV_DOWN", hostEvent("ELEV_DOWN"), "ElevatorPosition", 97, 100},
      {"ELEV_DOWN", hostEvent("ELEV_DOWN"), "ElevatorPosition", 10, 15},
      {"ELEV_UP", hostEvent("ELEV_UP"), "ElevatorPosition", -98, -100},
      {"AILERONS_LEFT", hostEvent("AILERONS_LEFT"), "AileronPosition", 0, 5},
      {"AILERONS_RIGHT", hostEvent("AILERONS_RIGHT"), "AileronPosition", -96, -100},
      {"RUDDER_LEFT", hostEvent("RUDDER_LEFT"), "RudderPosition", 99.5, 100},
      {"RUDDER_RIGHT", hostEvent("RUDDER_RIGHT"), "RudderPosition", 3, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hostEvent) + " from " + std::to_string(c.before));
    set(c.position, c.before);
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id, 7));
    EXPECT_DOUBLE_EQ(get(c.position), c.after);
    EXPECT_EQ(transmitted(), (Sent{{c.id, 7}}));
  }
}

// RUDDER_CENTER zeroes only the rudder, and CENTER_AILER_RUDDER zeroes both the rudder and the
// ailerons but never the elevator. Both events are passed on with data 0, whatever data they came
// with, here 9.
TEST_F(ControlEventTest, CentringKeysCentreTheirControlsAndPassZeroOn) {
  set("RudderPosition", 30);
  set("AileronPosition", -20);
  set("ElevatorPosition", 40);
  EXPECT_TRUE(control(hostEvent("RUDDER_CENTER"), 9));
  EXPECT_EQ(get("RudderPosition"), 0);
  EXPECT_EQ(get("AileronPosition"), -20);

  set("RudderPosition", 30);
  EXPECT_TRUE(control(hostEvent("CENTER_AILER_RUDDER"), 9));
  EXPECT_EQ(get("RudderPosition"), 0);
  EXPECT_EQ(get("AileronPosition"), 0);
  EXPECT_EQ(get("ElevatorPosition"), 40);
  EXPECT_EQ(transmitted(),
            (Sent{{hostEvent("RUDDER_CENTER"), 0}, {hostEvent("CENTER_AILER_RUDDER"), 0}}));
}

// Each brake key starts only its own side's ramp. While the parking brake reads set, every brake
// key sends PARKING_BRAKES with data 0, so two presses send it twice.
TEST_F(ControlEventTest, BrakeKeysStartTheirRampsAndReleaseTheParkingBrake) {
  setParkingBrake(1);
  EXPECT_TRUE(control(hostEvent("BRAKES_LEFT")));
  EXPECT_TRUE(plane->leftBrake().active);
  EXPECT_FALSE(plane->rightBrake().active);
  EXPECT_TRUE(control(hostEvent("BRAKES_RIGHT")));
  EXPECT_TRUE(plane->rightBrake().active);
  EXPECT_EQ(transmitted(),
            (Sent{{hostEvent("PARKING_BRAKES"), 0}, {hostEvent("PARKING_BRAKES"), 0}}));

  // With the parking brake off there is nothing to release.
  setParkingBrake(0);
  simconnect_host::clearCalls();
  EXPECT_TRUE(control(hostEvent("BRAKES")));
  EXPECT_TRUE(transmitted().empty());
}

// Once an axis has driven the brakes, both sides are marked axis-driven and the key no longer
// starts a ramp on either side. The key still releases a set parking brake.
TEST_F(ControlEventTest, AfterABrakeAxisTheBrakeKeysOnlyReleaseTheParkingBrake) {
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), 0));
  EXPECT_TRUE(plane->leftBrake().axisDriven);
  EXPECT_TRUE(plane->rightBrake().axisDriven);

  setParkingBrake(1);
  simconnect_host::clearCalls();
  EXPECT_TRUE(control(hostEvent("BRAKES")));
  EXPECT_FALSE(plane->leftBrake().active);
  EXPECT_FALSE(plane->rightBrake().active);
  EXPECT_EQ(transmitted(), (Sent{{hostEvent("PARKING_BRAKES"), 0}}));
}

// A brake axis writes (data + 16383) / 327.68 to its own side, capped at 100. For example, -16383
// gives 0, 0 gives about 50, and int32 max gives 100 rather than overflowing. When the parking
// brake reads non-zero, NaN included, a release is sent and the other side is first set to 0.
TEST_F(ControlEventTest, BrakeAxesSetTheirBrakeAndReleaseASetParkingBrake) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    double parkingBrake;
    double left, right;
  };
  const Case cases[] = {
      {hostEvent("AXIS_LEFT_BRAKE_SET"), -16383, 0, 0, kUntouched},
      {hostEvent("AXIS_LEFT_BRAKE_SET"), 0, 0, 16383 / 327.68, kUntouched},
      {hostEvent("AXIS_LEFT_BRAKE_SET"), 16383, 0, 32766 / 327.68, kUntouched},
      {hostEvent("AXIS_LEFT_BRAKE_SET"), std::numeric_limits<std::int32_t>::max(), 0, 100,
       kUntouched},
      {hostEvent("AXIS_RIGHT_BRAKE_SET"), 0, 0, kUntouched, 16383 / 327.68},
      // A set parking brake is released, and both brakes let go before the axis takes one.
      {hostEvent("AXIS_RIGHT_BRAKE_SET"), 16383, 1, 0, 32766 / 327.68},
      {hostEvent("AXIS_LEFT_BRAKE_SET"), 0, kNaN, 16383 / 327.68, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("id " + std::to_string(c.id) + " data " + std::to_string(c.data));
    setParkingBrake(c.parkingBrake);
    set("BrakeLPosition", kUntouched);
    set("BrakeRPosition", kUntouched);
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id, c.data));
    EXPECT_DOUBLE_EQ(get("BrakeLPosition"), c.left);
    EXPECT_DOUBLE_EQ(get("BrakeRPosition"), c.right);
    const Sent release = {{hostEvent("PARKING_BRAKES"), 0}};
    // The release is expected exactly when the parking-brake value compares unequal to 0, which is
    // true for NaN.
    EXPECT_EQ(transmitted(), c.parkingBrake != 0 ? release : Sent{});
  }
}

// PARKING_BRAKES does not send anything on. It puts both brake positions at 100 while the
// indicator is non-zero, so 0.3 and NaN count as set, and at 0 only when the indicator is exactly
// 0.
TEST_F(ControlEventTest, ParkingBrakeHoldsBothBrakesWhileSet) {
  const struct {
    double indicator, positions;
  } cases[] = {{1, 100}, {0, 0}, {0.3, 100}, {kNaN, 100}};
  for (const auto& c : cases) {
    setParkingBrake(c.indicator);
    EXPECT_TRUE(control(hostEvent("PARKING_BRAKES")));
    EXPECT_EQ(get("BrakeLPosition"), c.positions) << "indicator " << c.indicator;
    EXPECT_EQ(get("BrakeRPosition"), c.positions) << "indicator " << c.indicator;
  }
  EXPECT_TRUE(transmitted().empty());
}

// Flap keys move one step towards their end, and from either end both keys go back to the middle:
// FLAPS_UP takes 0 to 1 and FLAPS_DOWN takes 2 to 1. Off-grid values snap as the rows show, for
// example 0.5 to 0 and NaN to 2. Gear keys clamp at their ends instead. GEAR_TOGGLE moves an end
// to 1 and leaves an off-grid 0.5 where it is.
TEST_F(ControlEventTest, SelectorKeysStepBetweenTheThreePositions) {
  struct Case {
    const char* name;
    events::EventId id;
    const char* selector;
    double before;
    double gearHandle;
    double after;
  };
  const Case cases[] = {
      {"FLAPS_UP", hostEvent("FLAPS_UP"), "LandFlapsPos", 1, 0, 0},
      {"FLAPS_UP", hostEvent("FLAPS_UP"), "LandFlapsPos", 2, 0, 1},
      {"FLAPS_UP", hostEvent("FLAPS_UP"), "LandFlapsPos", 0, 0, 1},
      {"FLAPS_UP", hostEvent("FLAPS_UP"), "LandFlapsPos", 0.5, 0, 0},
      {"FLAPS_DECR", hostEvent("FLAPS_DECR"), "LandFlapsPos", 1, 0, 0},
      {"FLAPS_DOWN", hostEvent("FLAPS_DOWN"), "LandFlapsPos", 1, 0, 2},
      {"FLAPS_DOWN", hostEvent("FLAPS_DOWN"), "LandFlapsPos", 2, 0, 1},
      {"FLAPS_DOWN", hostEvent("FLAPS_DOWN"), "LandFlapsPos", 0, 0, 1},
      {"FLAPS_INCR", hostEvent("FLAPS_INCR"), "LandFlapsPos", kNaN, 0, 2},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 1, 1, 0},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 1, 0, 2},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 1, 0.5, 1},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 0, 1, 1},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 2, 0, 1},
      {"GEAR_TOGGLE", hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 0.5, 0, 0.5},
      {"GEAR_UP", hostEvent("GEAR_UP"), "LandingGearLeverPos", 1, 0, 0},
      {"GEAR_UP", hostEvent("GEAR_UP"), "LandingGearLeverPos", 2, 0, 1},
      {"GEAR_UP", hostEvent("GEAR_UP"), "LandingGearLeverPos", 0, 0, 0},
      {"GEAR_DOWN", hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 1, 0, 2},
      {"GEAR_DOWN", hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 0, 0, 1},
      {"GEAR_DOWN", hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 2, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.before) + " handle " +
                 std::to_string(c.gearHandle));
    set(c.selector, c.before);
    // From the middle position GEAR_TOGGLE follows the gear handle: a handle of 1 goes to 0, a
    // handle of 0 goes to 2, and 0.5 leaves the lever at 1.
    panel.setSimVar("GEAR HANDLE POSITION", "bool", 1, c.gearHandle);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.selector), c.after);
  }
  EXPECT_TRUE(transmitted().empty());
}

// The toggle rows fit the rule "below 1 turns on": 0.7 becomes 1, while 1 and NaN become 0. The
// primer steps up to a cap of 2, so 1.5 becomes 2. Cowl-flap keys move the radiator lever by 1
// within 0 to 5, so 4.5 becomes 5 and 0.5 becomes 0. None of these keys are sent on.
TEST_F(ControlEventTest, SwitchesToggleAndLeversStopAtTheirEnds) {
  struct Case {
    const char* name;
    events::EventId id;
    const char* variable;
    double before, after;
  };
  const Case cases[] = {
      {"ANTI_ICE_TOGGLE", hostEvent("ANTI_ICE_TOGGLE"), "Eng1_CarbHeatSwitch", 0.7, 1},
      {"ANTI_ICE_TOGGLE", hostEvent("ANTI_ICE_TOGGLE"), "Eng1_CarbHeatSwitch", kNaN, 0},
      {"ANTI_ICE_TOGGLE", hostEvent("ANTI_ICE_TOGGLE"), "Eng1_CarbHeatSwitch", 1, 0},
      {"ENGINE_PRIMER", hostEvent("ENGINE_PRIMER"), "PrimerState", 0, 1},
      {"TOGGLE_PRIMER4", hostEvent("TOGGLE_PRIMER4"), "PrimerState", 1.5, 2},
      {"TOGGLE_PRIMER", hostEvent("TOGGLE_PRIMER"), "PrimerState", 2, 2},
      {"INC_COWL_FLAPS", hostEvent("INC_COWL_FLAPS"), "Eng1_RadiatorLeverPos", 4.5, 5},
      {"INC_COWL_FLAPS1", hostEvent("INC_COWL_FLAPS1"), "Eng1_RadiatorLeverPos", 2, 3},
      {"DEC_COWL_FLAPS", hostEvent("DEC_COWL_FLAPS"), "Eng1_RadiatorLeverPos", 0.5, 0},
      {"DEC_COWL_FLAPS1", hostEvent("DEC_COWL_FLAPS1"), "Eng1_RadiatorLeverPos", 5, 4},
      {"TOGGLE_MASTER_BATTERY", hostEvent("TOGGLE_MASTER_BATTERY"), "Battery1Switch", 0, 1},
      {"TOGGLE_MASTER_ALTERNATOR", hostEvent("TOGGLE_MASTER_ALTERNATOR"), "Eng1_GeneratorSwitch", 1,
       0},
      {"WAR_EMERGENCY_POWER", hostEvent("WAR_EMERGENCY_POWER"), "BoostCutout", 0, 1},
      {"ANTIDETONATION_TANK_VALVE_TOGGLE", hostEvent("ANTIDETONATION_TANK_VALVE_TOGGLE"),
       "BoostCutout", 1, 0},
      {"MP_VOICE_CAPTURE_START", 135, "MicrophoneSwitch", 0, 1},
      {"MP_VOICE_CAPTURE_STOP", 136, "MicrophoneSwitch", 1, 0},
      {"NEXT_VIEW", hostEvent("NEXT_VIEW"), "NextView", 0, 1},
      {"PREV_VIEW", hostEvent("PREV_VIEW"), "PrevView", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(c.before));
    set(c.variable, c.before);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.variable), c.after);
  }
  EXPECT_TRUE(transmitted().empty());

  set("Battery1Switch", 1);
  set("Eng1_GeneratorSwitch", 0);
  // The combined key flips each switch on its own value, taking battery 1 to 0 and generator 0 to
  // 1, rather than setting both to the same state.
  EXPECT_TRUE(control(hostEvent("TOGGLE_MASTER_BATTERY_ALTERNATOR")));
  EXPECT_EQ(get("Battery1Switch"), 0);
  EXPECT_EQ(get("Eng1_GeneratorSwitch"), 1);
}

// Sub-view keys set their flags only when InspectionPanel is exactly 1 and InspectionPanelClick is
// 0. 0.9, 2 and a pending click all leave both flags at 0.
TEST_F(ControlEventTest, SubViewsStepOnlyInTheOpenInspectionPanel) {
  const struct {
    double panel, click, subView;
  } cases[] = {{1, 0, 1}, {0.9, 0, 0}, {1, 1, 0}, {2, 0, 0}};
  for (const auto& c : cases) {
    set("InspectionPanel", c.panel);
    set("InspectionPanelClick", c.click);
    set("NextSubView", 0);
    set("PrevSubView", 0);
    EXPECT_TRUE(control(hostEvent("NEXT_SUB_VIEW")));
    EXPECT_TRUE(control(hostEvent("PREV_SUB_VIEW")));
    EXPECT_EQ(get("NextSubView"), c.subView) << c.panel << " " << c.click;
    EXPECT_EQ(get("PrevSubView"), c.subView) << c.panel << " " << c.click;
  }
}

// A spoiler value is sent only when it differs by more than 2 from the last value sent. Skipped
// values do not move the reference: 5 is 2 from 3 and is dropped, then 6 is compared with 3 and
// sent. The last step, from kMinData to int32 max, is a change that does not fit in int32 and must
// still be sent and stored.
TEST_F(ControlEventTest, SpoilersPassOnlyChangesOfMoreThanTwo) {
  const std::int32_t sequence[] = {3, 5, 6, 4, kMinData, std::numeric_limits<std::int32_t>::max()};
  for (std::int32_t data : sequence) EXPECT_TRUE(control(hostEvent("SPOILERS_SET"), data));
  const auto id = hostEvent("SPOILERS_SET");
  EXPECT_EQ(transmitted(), (Sent{{id, 3}, {id, 6}, {id, kMinData}, {id, 2147483647}}));
  EXPECT_EQ(state.lastSpoilerValue, 2147483647);
}

TEST_F(ControlEventTest, ElevatorTrimAxisIsPassedOnAsItCame) {
  EXPECT_TRUE(control(hostEvent("AXIS_ELEV_TRIM_SET"), -1234));
  EXPECT_EQ(transmitted(), (Sent{{hostEvent("AXIS_ELEV_TRIM_SET"), -1234}}));
}

// Raw ids and host events owned by other handlers, and id 0, must return false so that dispatch
// can try the next handler.
TEST_F(ControlEventTest, EventsOfOtherHandlersAreLeftAlone) {
  const events::EventId ids[] = {127,
                                 128,
                                 132,
                                 373,
                                 hostEvent("SPOILERS_TOGGLE"),
                                 hostEvent("AXIS_SPOILER_SET"),
                                 hostEvent("FLAPS_1"),
                                 hostEvent("FLAPS_SET"),
                                 hostEvent("AXIS_FLAPS_SET"),
                                 hostEvent("GEAR_PUMP"),
                                 hostEvent("ANTI_ICE_SET"),
                                 hostEvent("KEY_COWLFLAP1_SET"),
                                 hostEvent("INC_COWL_FLAPS2"),
                                 hostEvent("DEC_COWL_FLAPS4"),
                                 hostEvent("TOGGLE_AVIONICS_MASTER"),
                                 hostEvent("RELEASE_DROP_TANK_1"),
                                 66399,
                                 65937,
                                 65861,
                                 0};
  for (events::EventId id : ids) EXPECT_FALSE(control(id, 1)) << "id " << id;
  EXPECT_TRUE(transmitted().empty());
}

// The new bindings deliver the release of a trim key held through the reload.
TEST_F(ControlEventTest, ReloadRebindsTheCustomControlsAndKeepsHeldTrimKeys) {
  state.elevatorTrimUpHeld = true;
  state.aileronTrimLeftHeld = true;
  EXPECT_TRUE(control(events::kReloadConfigEvent));
  std::vector<std::string> cleared;
  for (const auto& call : callsOf("SimConnect_ClearInputGroup")) cleared.push_back(call.args[0]);
  EXPECT_EQ(cleared, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_TRUE(state.elevatorTrimUpHeld);
  EXPECT_TRUE(state.aileronTrimLeftHeld);
}

}  // namespace
