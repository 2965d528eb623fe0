/*
 * Checks the Tamber handler, flown as type code 2, and the Drevan handler, flown as type code 5
 * mark 1. For Tamber the cases cover the mixture lever positions, the flaps and cowl flaps, the
 * drop tanks, the radio selector, the fuel selector on each mark and the spring-loaded switches.
 * For Drevan the cases check that the axis events only store pilot inputs, which plane->update
 * later clamps into the aircraft's limits and writes out. The surface values go back to the host
 * only when they move by more than a tenth. Each case sets the variables it reads before sending
 * the event.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/plane_fixture.h"

namespace {

using events::customKey;
using events::customKeyRelease;
using events::hostEvent;
using events_test::PlaneFixture;
using events_test::Transmitted;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr std::int32_t kTamber = 2;

class TamberTest : public PlaneFixture {
 protected:
  // Mark 20 is a mark whose fuel selector has four positions.
  void SetUp() override { fly(kTamber, 20); }
};

TEST_F(TamberTest, MixtureLeverHasFourPositions) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    double before;
    double after;
  };
  // The mixture axis maps -16383 to 0, 0 to 1 and 16383 to 3. The band edges lie between 3277 and
  // 3278 and between 9831 and 9832. The step events stop at 0 and 3 instead of wrapping.
  const Case cases[] = {
      {hostEvent("AXIS_MIXTURE_SET"), 16383, 0, 3},   {hostEvent("AXIS_MIXTURE_SET"), 0, 0, 1},
      {hostEvent("AXIS_MIXTURE1_SET"), -16383, 3, 0}, {hostEvent("AXIS_MIXTURE_SET"), 3277, 0, 1},
      {hostEvent("AXIS_MIXTURE_SET"), 3278, 0, 2},    {hostEvent("AXIS_MIXTURE_SET"), 9831, 0, 2},
      {hostEvent("AXIS_MIXTURE_SET"), 9832, 0, 3},    {hostEvent("MIXTURE_RICH"), 0, 0, 3},
      {hostEvent("MIXTURE1_LEAN"), 0, 3, 0},          {hostEvent("MIXTURE_INCR"), 0, 3, 3},
      {hostEvent("MIXTURE1_INCR_SMALL"), 0, 1, 2},    {hostEvent("MIXTURE_DECR"), 0, 0, 0},
      {hostEvent("MIXTURE1_DECR_SMALL"), 0, 3, 2},
  };
  for (const auto& c : cases) {
    set("MixtureRatioLever1Position", c.before);
    EXPECT_TRUE(plane->onMixtureEvent(event(c.id, c.data), connection));
    EXPECT_EQ(get("MixtureRatioLever1Position"), c.after) << "id " << c.id << " data " << c.data;
  }
  set("MixtureRatioLever1Position", 2);
  // MIXTURE1_SET is not handled, so onMixtureEvent returns false and the lever keeps its value.
  EXPECT_FALSE(plane->onMixtureEvent(event(hostEvent("MIXTURE1_SET"), 0), connection));
  EXPECT_EQ(get("MixtureRatioLever1Position"), 2);
}

TEST_F(TamberTest, FlapsCowlFlapsDropTanksAndRadioSelector) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  // The flaps step between 0 and 2 and stop at each end. The cowl flap radiator lever moves by 1
  // and is clamped to 0..100. Each drop tank event flips the key between 0 and 1. The radio
  // selector toggles 0 to 1 and 1 or 2 to 0 or 1, and leaves 1.5 unchanged.
  const Case cases[] = {
      {hostEvent("FLAPS_DOWN"), "LandFlapsPos", 0, 1},
      {hostEvent("FLAPS_INCR"), "LandFlapsPos", 2, 2},
      {hostEvent("FLAPS_UP"), "LandFlapsPos", 1, 0},
      {hostEvent("FLAPS_DECR"), "LandFlapsPos", 0, 0},
      {hostEvent("INC_COWL_FLAPS"), "Eng1_RadiatorLeverPos", 99.5, 100},
      {hostEvent("INC_COWL_FLAPS1"), "Eng1_RadiatorLeverPos", 5, 6},
      {hostEvent("DEC_COWL_FLAPS"), "Eng1_RadiatorLeverPos", 0.5, 0},
      {hostEvent("DEC_COWL_FLAPS1"), "Eng1_RadiatorLeverPos", 50, 49},
      {hostEvent("RELEASE_DROP_TANK_ALL"), "DropTanksReleaseKey", 0, 1},
      {hostEvent("RELEASE_DROP_TANK_1"), "DropTanksReleaseKey", 1, 0},
      {hostEvent("RELEASE_DROP_TANK_2"), "DropTanksReleaseKey", 0, 1},
      {hostEvent("TOGGLE_AVIONICS_MASTER"), "RadioSignalSelSwitch1", 0, 1},
      {hostEvent("TOGGLE_AVIONICS_MASTER"), "RadioSignalSelSwitch1", 1, 0},
      {hostEvent("TOGGLE_AVIONICS_MASTER"), "RadioSignalSelSwitch1", 2, 1},
      {hostEvent("TOGGLE_AVIONICS_MASTER"), "RadioSignalSelSwitch1", 1.5, 1.5},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id << " from " << c.before;
  }
  // None of these events passes anything on to the host.
  EXPECT_TRUE(transmitted().empty());
}

TEST_F(TamberTest, FuelSelectorHasFourPositionsOrFiveOnTheLaterMarks) {
  struct Case {
    std::int32_t mark;
    bool left;
    double before;
    double after;
  };
  // Marks 20 and 21 step through 0..3 and marks 30 and 31 through 0..4, wrapping at each end. The
  // fractional, NaN and out-of-range starts fix what each mark does with odd values; NaN always
  // goes to 0.
  const Case cases[] = {
      {20, true, 2, 3},   {20, true, 3, 0},   {20, false, 0, 3},    {20, false, 3, 2},
      {20, true, 2.5, 3}, {31, true, 3.5, 4}, {21, true, 3, 0},     {31, true, 3, 4},
      {31, true, 4, 0},   {31, false, 0, 4},  {30, true, 2.5, 3.5}, {30, true, kNaN, 0},
      {30, true, 9, 0},   {30, false, 9, 8},  {30, false, kNaN, 0},
  };
  for (const auto& c : cases) {
    // The handler is rebuilt for each case because the number of positions depends on the mark.
    fly(kTamber, c.mark);
    set("FSelTamberState", c.before);
    EXPECT_TRUE(key(c.left ? customKey("Fuel_Selector_Left") : customKey("Fuel_Selector_Right")));
    EXPECT_EQ(get("FSelTamberState"), c.after)
        << "mark " << c.mark << (c.left ? " left from " : " right from ") << c.before;
  }
}

TEST_F(TamberTest, StarterAndPropellerSwitchesSpringBackOnRelease) {
  struct Case {
    events::EventId id;
    const char* name;
    double after;
  };
  // The starter rests at 1: energize holds 0, engage holds 2, and either release returns it to 1.
  // The manual increase of the propeller switch springs back to 1, while decrease (3) and auto (0)
  // are checked only on press.
  const Case cases[] = {
      {customKey("Starter_Energize"), "Eng1_StarterSwitch", 0},
      {customKeyRelease("Starter_Energize"), "Eng1_StarterSwitch", 1},
      {customKey("Starter_Engage"), "Eng1_StarterSwitch", 2},
      {customKeyRelease("Starter_Engage"), "Eng1_StarterSwitch", 1},
      {customKey("Propeller_Manual_Inc."), "Eng1_PropellerControlSwitch", 2},
      {customKeyRelease("Propeller_Manual_Inc."), "Eng1_PropellerControlSwitch", 1},
      {customKey("Propeller_Manual_Dec."), "Eng1_PropellerControlSwitch", 3},
      {customKey("Propeller_Auto"), "Eng1_PropellerControlSwitch", 0},
      {customKey("Propeller_Safety_Switch"), "PropellerSwitchCircut", 1},
      {customKey("Hydraulic_Pump_Switch"), "HydraulicPumpControl", 1},
      {customKeyRelease("Hydraulic_Pump_Switch"), "HydraulicPumpControl", 0},
      {customKey("Hydraulic_Hand_Pump"), "HydrPumpManualLeverOn", 1},
      {customKey("Emergency_Hand_Pump"), "EmergencyHydraulicPump", 1},
      {customKey("Manual_Fuel_Pump"), "FuelPumpManualLeverOn", 1},
      {customKeyRelease("Manual_Fuel_Pump"), "FuelPumpManualLeverOn", 0},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(key(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id;
  }
}

class DrevanTest : public PlaneFixture {
 protected:
  // Type code 5 with mark 1 matches the Drevan entry in surface_values_test.cpp.
  void SetUp() override { fly(5, 1); }
  static std::vector<Transmitted> surfaceTransmissions() {
    std::vector<Transmitted> sent;
    for (const auto& t : transmitted())
      if (events::kFlightAxisEvents.contains(t.id)) sent.push_back(t);
    return sent;
  }
};

// The axes are only the pilot's inputs; the update writes them within the
// aircraft's limits.
TEST_F(DrevanTest, AxesAreInputsThatTheUpdateLimits) {
  set("ElevatorMin", -20);
  set("ElevatorMax", 30);
  struct Case {
    std::int32_t data;
    double position;
  };
  double before = 0;
  // Inputs are data / 163.83. -8192 gives about -50, clamped to ElevatorMin -20. 13106 gives about
  // 80, clamped to ElevatorMax 30. 1638 gives about 10, which is within the limits.
  for (const Case c : {Case{-8192, -20}, Case{1638, 1638 / 163.83}, Case{13106, 30}}) {
    EXPECT_TRUE(control(events::kAxisElevatorSet, c.data));
    EXPECT_EQ(get("ElevatorPosition"), before) << "not before the update";
    // The position changes only in the update, which is why the check before it still expects the
    // previous position.
    plane->update(connection);
    EXPECT_DOUBLE_EQ(get("ElevatorPosition"), c.position) << "data " << c.data;
    before = get("ElevatorPosition");
  }

  simconnect_host::clearCalls();
  EXPECT_TRUE(control(events::kAxisAileronsSet, 16383));
  EXPECT_TRUE(control(events::kAxisRudderSet, -16383));
  EXPECT_TRUE(surfaceTransmissions().empty()) << "the axes themselves are not passed on";
  set("AileronMax", 50);
  plane->update(connection);
  EXPECT_EQ(get("AileronPosition"), 50);
  // The aileron input of 100 is clamped to AileronMax 50, while the rudder keeps -100.0 under the
  // limits set so far.
  EXPECT_DOUBLE_EQ(get("RudderPosition"), -16383 / 163.83);
}

// The stick lock "ControlLock2" pushes the elevator input forward by 95 times
// its value instead of ignoring the stick; the rudder lock plays no part.
TEST_F(DrevanTest, ControlLockOffsetsTheElevatorInput) {
  struct Case {
    double rudderLock;
    double stickLock;
    std::int32_t data;
    double elevator;
  };
  // The elevator input is data / 163.83 + 95 × ControlLock2, so a lock of 0.5 adds 47.5 and
  // ControlLock1 changes nothing.
  for (const Case c : {Case{0, 1, 0, 95}, Case{1, 0, 0, 0}, Case{1, 0, 1638, 1638 / 163.83},
                       Case{0, 0.5, -1638, -1638 / 163.83 + 47.5}}) {
    set("ControlLock1", c.rudderLock);
    set("ControlLock2", c.stickLock);
    EXPECT_TRUE(control(events::kAxisElevatorSet, c.data));
    EXPECT_DOUBLE_EQ(state.drevan.inputs.elevator, c.elevator)
        << "locks " << c.rudderLock << " and " << c.stickLock << ", data " << c.data;
  }

  set("ControlLock2", 1);
  set("ControlLock1", 1);
  set("ElevatorMax", 80);
  // With both locks at 1 the input is 95, which the update clamps to the ElevatorMax of 80. The
  // aileron input ignores the locks.
  control(events::kAxisElevatorSet, 0);
  control(events::kAxisAileronsSet, 8000);
  EXPECT_DOUBLE_EQ(state.drevan.inputs.aileron, 8000 / 163.83);
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 80);

  // A lock that is not a number leaves the input no number; the limits still hold.
  set("ControlLock2", kNaN);
  control(events::kAxisElevatorSet, 0);
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 80);
}

TEST_F(DrevanTest, SurfaceValuesAreSentWhenTheyMoveByMoreThanATenth) {
  set("ElevatorValue", 10);
  set("AileronValue", -20);
  set("RudderValue", 30);
  plane->update(connection);
  // Values are scaled by 163.83 and cut toward zero: 10 gives 1638, -20 gives -3276 and 30 gives
  // 4914.
  EXPECT_EQ(surfaceTransmissions(), (std::vector<Transmitted>{{events::kAxisElevatorSet, 1638},
                                                              {events::kAxisAileronsSet, -3276},
                                                              {events::kAxisRudderSet, 4914}}));
  simconnect_host::clearCalls();
  set("ElevatorValue", 10.1);
  set("AileronValue", -19.85);
  set("RudderValue", kNaN);
  // Only the aileron is sent again. The elevator moved by exactly 0.1, the aileron by 0.15 (-19.85
  // × 163.83 gives -3252) and the rudder became NaN.
  plane->update(connection);
  EXPECT_EQ(surfaceTransmissions(), (std::vector<Transmitted>{{events::kAxisAileronsSet, -3252}}));
}

TEST_F(DrevanTest, InputsSurviveANewHandlerObjectAndGearHasTwoPositions) {
  set("RudderMin", -100);
  control(events::kAxisRudderSet, 4915);
  // The rudder input set before the new object is made still reaches RudderPosition, so the inputs
  // outlive the handler object.
  plane = makePlane();
  plane->update(connection);
  EXPECT_DOUBLE_EQ(get("RudderPosition"), 4915 / 163.83);

  set("LandingGearLeverPos", 1);
  // Drevan's gear lever has two positions: toggle moves 1 to 0, up leaves 0 and down gives 1.
  EXPECT_TRUE(control(hostEvent("GEAR_TOGGLE")));
  EXPECT_EQ(get("LandingGearLeverPos"), 0);
  EXPECT_TRUE(control(hostEvent("GEAR_UP")));
  EXPECT_EQ(get("LandingGearLeverPos"), 0);
  EXPECT_TRUE(control(hostEvent("GEAR_DOWN")));
  EXPECT_EQ(get("LandingGearLeverPos"), 1);

  set("MixtureRatioLever1Position", 0.4);
  // Drevan does not handle mixture events, so the call returns false and the lever keeps 0.4.
  EXPECT_FALSE(plane->onMixtureEvent(event(hostEvent("MIXTURE_RICH")), connection));
  EXPECT_EQ(get("MixtureRatioLever1Position"), 0.4);
}

}  // namespace
