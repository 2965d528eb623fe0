/*
 * Tests the Velloc family's handlers on the events plane. Each case writes panel variables through
 * the fixture, feeds one host event, custom key, custom axis or frame update, and reads back the
 * variables or the client events sent to the host. The fixture's `plane` and `connection` are
 * shared by all the tests, and SetUp prepares them before every test. One test swaps `plane` for
 * one made under another identity. Cases inside a test run in order on the same plane, so each
 * case sets its own starting values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/plane_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events::hostEvent;
using events_test::PlaneFixture;
using events_test::Transmitted;

// Used to check that a switch, lock or rudder value that is not a number is still handled.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class VellocTest : public PlaneFixture {
 protected:
  // Every test starts from fly(3, 40); type code 3 is the Velloc, as in the gate tests.
  void SetUp() override { fly(3, 40); }
};

// The axis boundaries are inclusive on the lower position: -8191 still gives 0 while -8190 gives
// 1, and 8193 still gives 1 while 8194 gives 2.
TEST_F(VellocTest, MixtureLeverHasThreePositionsSplitAtAQuarterAndThreeQuarters) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    double before;
    double after;
  };
  // The keys move the lever by whole positions: RICH and LEAN jump to the ends, INCR and DECR
  // (small or not) step by one, and 2 and 0 are the limits.
  const Case cases[] = {
      {hostEvent("AXIS_MIXTURE_SET"), -16383, 2, 0},
      {hostEvent("AXIS_MIXTURE_SET"), -8191, 2, 0},  // exactly 25 percent
      {hostEvent("AXIS_MIXTURE_SET"), -8190, 0, 1},
      {hostEvent("AXIS_MIXTURE_SET"), 0, 0, 1},
      {hostEvent("AXIS_MIXTURE1_SET"), 8193, 0, 1},  // exactly 75 percent
      {hostEvent("AXIS_MIXTURE1_SET"), 8194, 0, 2},
      {hostEvent("AXIS_MIXTURE_SET"), 16383, 0, 2},
      {hostEvent("MIXTURE_RICH"), 0, 0, 2},
      {hostEvent("MIXTURE1_LEAN"), 0, 2, 0},
      {hostEvent("MIXTURE_INCR"), 0, 2, 2},
      {hostEvent("MIXTURE1_INCR_SMALL"), 0, 0, 1},
      {hostEvent("MIXTURE_DECR_SMALL"), 0, 0, 0},
      {hostEvent("MIXTURE1_DECR"), 0, 2, 1},
  };
  // Each lever-1 mixture event must be taken, so the handler returns true.
  for (const auto& c : cases) {
    set("MixtureRatioLever1Position", c.before);
    EXPECT_TRUE(plane->onMixtureEvent(event(c.id, c.data), connection));
    EXPECT_EQ(get("MixtureRatioLever1Position"), c.after) << "id " << c.id << " data " << c.data;
  }
  // Set events and engine-2 events are refused with false, and the lever keeps its value of 1.
  for (events::EventId id : {hostEvent("MIXTURE_SET"), hostEvent("MIXTURE1_SET"),
                             hostEvent("AXIS_MIXTURE2_SET"), hostEvent("MIXTURE2_RICH")}) {
    set("MixtureRatioLever1Position", 1);
    EXPECT_FALSE(plane->onMixtureEvent(event(id, 16383), connection)) << id;
    EXPECT_EQ(get("MixtureRatioLever1Position"), 1) << id;
  }
}

// The rudder lock holds the rudder, the stick lock the elevator and ailerons;
// small deflections still get through. The rudder axis is never passed on.
TEST_F(VellocTest, ControlLocksDropLargeDeflectionsOfTheirOwnAxes) {
  struct Case {
    double lock1;
    double lock2;
    events::EventId id;
    std::int32_t data;
    const char* position;
    bool moves;
  };
  // Lock 1 holds only the rudder and any value but 0 counts, NaN included. Lock 2 holds the
  // elevator and ailerons from 0.5 up; 0.49 lets a full deflection through. A blocked deflection
  // is one of 2000 or more either way, so 1999 passes.
  const Case cases[] = {
      {0, 0, events::kAxisRudderSet, 8000, "RudderPosition", true},
      {1, 0, events::kAxisRudderSet, 1999, "RudderPosition", true},
      {1, 0, events::kAxisRudderSet, -2000, "RudderPosition", false},
      {kNaN, 0, events::kAxisRudderSet, 2000, "RudderPosition", false},
      {0, 1, events::kAxisRudderSet, 8000, "RudderPosition", true},
      {0, 1, events::kAxisElevatorSet, 1999, "ElevatorPosition", true},
      {0, 1, events::kAxisElevatorSet, 2000, "ElevatorPosition", false},
      {0, 0.5, events::kAxisAileronsSet, -2000, "AileronPosition", false},
      {0, 0.49, events::kAxisAileronsSet, -16383, "AileronPosition", true},
      {1, 0, events::kAxisElevatorSet, 16383, "ElevatorPosition", true},
      {0, 1, events::kAxisAileronsSet, std::numeric_limits<std::int32_t>::min(), "AileronPosition",
       false},
  };
  for (const auto& c : cases) {
    set("ControlLock1", c.lock1);
    set("ControlLock2", c.lock2);
    set(c.position, 7);
    // Clearing the recorded calls leaves transmitted() with only this case's client events.
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id, c.data));
    const std::string what = std::string(c.position) + " data " + std::to_string(c.data);
    // A moving axis sets its position in percent, as data / 163.83; 8000 gives about 48.83. The
    // sentinel 7 stays when the lock drops the event.
    EXPECT_DOUBLE_EQ(get(c.position), c.moves ? c.data / 163.83 : 7) << what;
    std::vector<Transmitted> expected;
    // A moving elevator or aileron event is passed on to the host unchanged; the rudder never is.
    if (c.moves && c.id != events::kAxisRudderSet) expected.push_back({c.id, c.data});
    EXPECT_EQ(transmitted(), expected) << what;
  }
}

TEST_F(VellocTest, RudderKeysStepByTenWithinTheLockedOrFullRange) {
  struct Case {
    double lock1;
    events::EventId id;
    double before;
    double after;
  };
  // Each key steps by ten and then clamps: with lock 1 set the range is plus and minus 10, so 5
  // goes to 10 and 40 comes back to 10. Without the lock the range is plus and minus 100.
  const Case cases[] = {
      {1, hostEvent("RUDDER_LEFT"), 5, 10},         {1, hostEvent("RUDDER_LEFT"), 40, 10},
      {0, hostEvent("RUDDER_LEFT"), 95, 100},       {0, hostEvent("RUDDER_LEFT"), 40, 50},
      {1, hostEvent("RUDDER_RIGHT"), -5, -10},      {1, hostEvent("RUDDER_RIGHT"), 40, 30},
      {0, hostEvent("RUDDER_RIGHT"), -95, -100},    {0, hostEvent("RUDDER_CENTER"), 60, 0},
      {0, hostEvent("CENTER_AILER_RUDDER"), 60, 0},
  };
  for (const auto& c : cases) {
    set("ControlLock1", c.lock1);
    set("RudderPosition", c.before);
    set("AileronPosition", 33);
    // The aileron is set to 33 before each key and must stay there, even for CENTER_AILER_RUDDER,
    // which centres only the rudder.
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get("RudderPosition"), c.after) << "id " << c.id << " from " << c.before;
    EXPECT_EQ(get("AileronPosition"), 33);
  }
  // Nothing has been cleared, so this checks that no rudder key in the whole test sent anything to
  // the host.
  EXPECT_TRUE(transmitted().empty());
}

TEST_F(VellocTest, GearLeverHasTwoPositionsAndFlapsSix) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  // GEAR_UP acts only on a lever at exactly 1 and GEAR_DOWN only on one at 0; other values stay
  // put. GEAR_TOGGLE sends 0.5 to 0. Flaps run from 0 to 5 in steps of one.
  const Case cases[] = {
      {hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 0, 1},
      {hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 1, 0},
      {hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 0.5, 0},
      {hostEvent("GEAR_UP"), "LandingGearLeverPos", 1, 0},
      {hostEvent("GEAR_UP"), "LandingGearLeverPos", 0.5, 0.5},
      {hostEvent("GEAR_UP"), "LandingGearLeverPos", 1.5, 1.5},
      {hostEvent("GEAR_UP"), "LandingGearLeverPos", 2, 2},
      {hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 0.5, 0.5},
      {hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 0, 1},
      {hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 2, 2},
      {hostEvent("GEAR_PUMP"), "LandingGearPumpLever", 0, 1},
      {hostEvent("GEAR_PUMP"), "LandingGearPumpLever", 0.7, 0},
      {hostEvent("FLAPS_DOWN"), "LandFlapsPos", 0, 5},
      {hostEvent("FLAPS_UP"), "LandFlapsPos", 5, 0},
      {hostEvent("FLAPS_INCR"), "LandFlapsPos", 5, 5},
      {hostEvent("FLAPS_INCR"), "LandFlapsPos", 2, 3},
      {hostEvent("FLAPS_DECR"), "LandFlapsPos", 0, 0},
      {hostEvent("FLAPS_DECR"), "LandFlapsPos", 3, 2},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id << " from " << c.before;
  }
}

TEST_F(VellocTest, EngineAndStoreKeysWorkTheirOwnSwitches) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  // Carb heat toggles between 0 and 100, while the primer and drop-tank keys use 0 and 1; a 0.7
  // counts as on for the toggles here.
  const Case cases[] = {
      {hostEvent("ANTI_ICE_TOGGLE"), "Eng1_CarbHeatSwitch", 0, 100},
      {hostEvent("ANTI_ICE_TOGGLE"), "Eng1_CarbHeatSwitch", 0.7, 0},
      {hostEvent("ENGINE_PRIMER"), "Eng1_PrimerSwitch", 0.7, 1},
      {hostEvent("TOGGLE_PRIMER3"), "Eng1_PrimerSwitch", 1, 0},
      {hostEvent("RELEASE_DROP_TANK_ALL"), "DropTanksReleaseKey", 0, 1},
      {hostEvent("RELEASE_DROP_TANK_1"), "DropTankLeftReleaseKey", 0, 1},
      {hostEvent("RELEASE_DROP_TANK_2"), "DropTankRightReleaseKey", 1, 0},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id;
  }
}

// Only the civilian version has an avionics master for the host to switch.
TEST_F(VellocTest, AvionicsMasterReachesTheHostForTheCivilianMarkOnly) {
  // Under fly(3, 40) the toggle is taken but nothing reaches the host.
  EXPECT_TRUE(control(hostEvent("TOGGLE_AVIONICS_MASTER"), 1));
  EXPECT_TRUE(transmitted().empty());

  // With model 99 the new plane passes the toggle on once, with data 0 even though the event
  // carried 1.
  identify(3, 99);
  plane = makePlane();
  EXPECT_TRUE(control(hostEvent("TOGGLE_AVIONICS_MASTER"), 1));
  EXPECT_EQ(transmitted(), (std::vector<Transmitted>{{hostEvent("TOGGLE_AVIONICS_MASTER"), 0}}));
}

// From 0, going right runs 2, 3, 4, 1 and back to 0, and going left runs the same ring in reverse.
TEST_F(VellocTest, FuelSelectorTurnsRoundItsRingBothWays) {
  set("FSelVellocState", 0);
  std::vector<double> rightwards;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(key(customKey("Fuel_Selector_Right")));
    rightwards.push_back(get("FSelVellocState"));
  }
  EXPECT_EQ(rightwards, (std::vector<double>{2, 3, 4, 1, 0}));

  std::vector<double> leftwards;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(key(customKey("Fuel_Selector_Left")));
    leftwards.push_back(get("FSelVellocState"));
  }
  EXPECT_EQ(leftwards, (std::vector<double>{1, 4, 3, 2, 0}));

  // Out-of-ring states: 4 or more and not-a-number count as 4, negative ones by magnitude.
  struct Case {
    double state;
    double right;
  };
  // Fractions drop toward zero: 3.9 counts as 3 and so goes right to 4, and -2.5 counts as 2 and
  // goes to 3. A magnitude of 7 or 1e12 counts as 4 and goes to 1.
  for (const Case c : {Case{7, 1}, Case{kNaN, 1}, Case{1e12, 1}, Case{-2.5, 3}, Case{-7, 1},
                       Case{3.9, 4}, Case{-1e12, 1}}) {
    set("FSelVellocState", c.state);
    key(customKey("Fuel_Selector_Right"));
    EXPECT_EQ(get("FSelVellocState"), c.right) << "state " << c.state;
  }
}

TEST_F(VellocTest, SuperchargerCyclesThreePositionsAndGuardsAllButTheFirst) {
  struct Case {
    double before;
    double after;
    double guard;
  };
  // Only 0 and 1 advance; 2, 2.9, -1 and NaN all go back to 0. The guard ends at 1 exactly when
  // the new position is not 0.
  for (const Case c : {Case{0, 1, 1}, Case{1, 2, 1}, Case{2, 0, 0}, Case{2.9, 0, 0}, Case{-1, 0, 0},
                       Case{kNaN, 0, 0}}) {
    set("Eng1_SuperchargerSwitch", c.before);
    EXPECT_TRUE(key(customKey("Supercharger_Switch")));
    EXPECT_EQ(get("Eng1_SuperchargerSwitch"), c.after) << "from " << c.before;
    EXPECT_EQ(get("Eng1_SuperchargerSwitchGuard"), c.guard) << "from " << c.before;
  }
}

TEST_F(VellocTest, AutopilotHeadingAndAltitudeEngageRollAndPitchHold) {
  set("ApHdgSwitch", 0);
  set("ApRollSwitch", 0);
  // Engaging heading also switches roll hold on, but disengaging it leaves roll hold on.
  key(customKey("AP_HDG"));
  EXPECT_EQ(get("ApHdgSwitch"), 1);
  EXPECT_EQ(get("ApRollSwitch"), 1);
  key(customKey("AP_HDG"));
  EXPECT_EQ(get("ApHdgSwitch"), 0);
  EXPECT_EQ(get("ApRollSwitch"), 1);

  set("ApAltSwitch", 0.7);
  set("ApPitchSwitch", 0);
  // An altitude switch at 0.7 ends at 1, so it was treated as off, and pitch hold is switched on
  // with it.
  key(customKey("AP_ALT"));
  EXPECT_EQ(get("ApAltSwitch"), 1);
  EXPECT_EQ(get("ApPitchSwitch"), 1);

  set("ApRollKnob", -49.5);
  // The roll knob is clamped at -50, so -49.5 stops at -50 and a second press changes nothing; the
  // pitch wheel is likewise held at 100.
  key(customKey("AP_Roll_Left"));
  EXPECT_EQ(get("ApRollKnob"), -50);
  key(customKey("AP_Roll_Left"));
  EXPECT_EQ(get("ApRollKnob"), -50);
  set("ApPitchWheelKnob", 100);
  key(customKey("AP_Pitch_Up"));
  EXPECT_EQ(get("ApPitchWheelKnob"), 100);
}

// Each radio unit: a power toggle, spring-loaded transfer and channel keys,
// and tuner knobs counting within plus and minus 10^11.
TEST_F(VellocTest, RadioUnitsKnobsCountWithinTheirBoundsAndSpringKeysReturn) {
  const struct Unit {
    const char* prefix;
    events::EventId outerLeft, outerRight, innerLeft, innerRight;
  } units[] = {
      {"COM", customKey("COMM_Outer_Knob_Left"), customKey("COMM_Outer_Knob_Right"),
       customKey("COMM_Inner_Knob_Left"), customKey("COMM_Inner_Knob_Right")},
      {"NAV", customKey("NAV_Outer_Knob_Left"), customKey("NAV_Outer_Knob_Right"),
       customKey("NAV_Inner_Knob_Left"), customKey("NAV_Inner_Knob_Right")},
      {"ADF", customKey("ADF_Outer_Knob_Left"), customKey("ADF_Outer_Knob_Right"),
       customKey("ADF_Inner_Knob_Left"), customKey("ADF_Inner_Knob_Right")},
      {"XPDR", customKey("XPDR_Outer_Knob_Left"), customKey("XPDR_Outer_Knob_Right"),
       customKey("XPDR_Inner_Knob_Left"), customKey("XPDR_Inner_Knob_Right")},
  };
  // Each knob counts by one per press and saturates at plus or minus 1e11 instead of wrapping.
  for (const auto& u : units) {
    for (const char* knob : {"TunerOuterKnob", "TunerInnerKnob"}) {
      const std::string name = std::string(u.prefix) + knob;
      const bool outer = std::string(knob) == "TunerOuterKnob";
      set(name, 5);
      key(outer ? u.outerRight : u.innerRight);
      EXPECT_EQ(get(name), 6) << name;
      key(outer ? u.outerLeft : u.innerLeft);
      key(outer ? u.outerLeft : u.innerLeft);
      EXPECT_EQ(get(name), 4) << name;
      set(name, 1e11);
      key(outer ? u.outerRight : u.innerRight);
      EXPECT_EQ(get(name), 1e11) << name;
      set(name, -1e11);
      key(outer ? u.outerLeft : u.innerLeft);
      EXPECT_EQ(get(name), -1e11) << name;
    }
  }

  // The COM transfer and ADF channel keys spring back: a press sets 1 and the release sets 0.
  key(customKey("COMM_Sby"));
  EXPECT_EQ(get("COMTransferSwitch"), 1);
  key(customKeyRelease("COMM_Sby"));
  EXPECT_EQ(get("COMTransferSwitch"), 0);
  key(customKey("ADF_Chan"));
  EXPECT_EQ(get("ADFChanSwitch"), 1);
  key(customKeyRelease("ADF_Chan"));
  EXPECT_EQ(get("ADFChanSwitch"), 0);
  key(customKey("XPDR_Idt"));
  EXPECT_EQ(get("XPDRTransferSwitch"), 1);
  key(customKey("NAV_Power"));
  EXPECT_EQ(get("NAVOnSwitch"), 1);

  // The COM and ADF knob buttons latch; the transponder's springs back.
  key(customKey("COMM_Inner_Knob_Button"));
  key(customKey("XPDR_Inner_Knob_Button"));
  EXPECT_EQ(get("COMTunerInnerKnobPull"), 1);
  EXPECT_EQ(get("XPDRTunerInnerKnobPull"), 1);
  // A second press of the COM button unlatches it, while the transponder pull is cleared by the
  // release alone.
  key(customKey("COMM_Inner_Knob_Button"));
  key(customKeyRelease("XPDR_Inner_Knob_Button"));
  EXPECT_EQ(get("COMTunerInnerKnobPull"), 0);
  EXPECT_EQ(get("XPDRTunerInnerKnobPull"), 0);
}

TEST_F(VellocTest, CockpitKeysSetTheirSwitches) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  // Not every key is a plain on/off: the bombs selector wraps from 3 to 0, the radio channel keys
  // set fixed positions, and releases such as Oil_Cooler_Close's set their own values.
  const Case cases[] = {
      {customKey("Engine_Starter"), "Eng1_StarterSwitch", 0, 1},
      {customKeyRelease("Engine_Starter"), "Eng1_StarterSwitch", 1, 0},
      {customKey("Primer_Switch"), "Eng1_PrimerSwitch", 0, 1},
      {customKey("Carb_Heat"), "Eng1_CarbHeatSwitch", 0, 100},
      {customKey("Carb_Air"), "Eng1_CarbAirSwitch", 100, 0},
      {customKey("Fuel_Cut-Off"), "Eng1_FuelCutOffSwitch", 0, 1},
      {customKey("Oil_Cooler_Open"), "Eng1_OilCoolerSwitch", 0, 2},
      {customKeyRelease("Oil_Cooler_Close"), "Eng1_OilCoolerSwitch", 3, 1},
      {customKey("Radiator_Close"), "Eng1_CoolantCoolerSwitch", 0, 3},
      {customKey("K-14_Gunsight_Mode"), "GunsightModeSwitch", 2, 0},
      {customKey("Bombs_Selector"), "BombsRocketsSelectorSwitch", 3, 0},
      {customKey("Bombs_Selector"), "BombsRocketsSelectorSwitch", 2, 3},
      {customKey("Left_Pod_Arm"), "BombLeftArmSwitch", 2, 0},
      {customKey("Bombs_Release"), "DropTanksReleaseKey", 0, 1},
      {customKey("APS-13_Test"), "RadarTestSwitch", 0, 1},
      {customKey("Radio_Channel_C"), "RadioChannelSwitch", 0, 3},
      {customKey("Radio_Channel_Off"), "RadioChannelSwitch", 3, 0},
      {customKey("HSI_rotate_CW"), "KAalignSwitch", 1, 2},
      {customKeyRelease("HSI_rotate_CCW"), "KAalignSwitch", 0, 1},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    EXPECT_TRUE(key(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id;
  }

  set("Eng1_OilCoolerSwitch", 2);
  set("Eng1_OilCoolerGuard", 1);
  // The auto key both sets the oil cooler switch to 0 and lifts its guard.
  key(customKey("Oil_Cooler_Auto"));
  EXPECT_EQ(get("Eng1_OilCoolerSwitch"), 0);
  EXPECT_EQ(get("Eng1_OilCoolerGuard"), 0);

  // Lights without a switch in this cockpit: the keys are taken and do nothing.
  for (events::EventId light :
       {customKey("Light_Nav"), customKey("Light_Strobe"), customKey("Light_Cockpit")}) {
    EXPECT_TRUE(key(light)) << light;
  }
}

TEST_F(VellocTest, CustomAxesScaleToTheirLeversAndFollowTheInvertedFlag) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    bool inverted;
    const char* name;
    double value;
  };
  // Axis data runs from -32768 to 32767. The gear lever splits at 0, and inverting swaps the
  // halves, so -1 gives 1. The gunsight range grip is linear: 32767 gives 65535 / 65536 of 100,
  // about 99.99847.
  const Case cases[] = {
      {customAxis("Gear_Lever"), -32768, false, "LandingGearLeverPos", 0},
      {customAxis("Gear_Lever"), -1, false, "LandingGearLeverPos", 0},
      {customAxis("Gear_Lever"), 0, false, "LandingGearLeverPos", 1},
      {customAxis("Gear_Lever"), 32767, false, "LandingGearLeverPos", 1},
      {customAxis("Gear_Lever"), -1, true, "LandingGearLeverPos", 1},
      {customAxis("Gear_Lever"), 0, true, "LandingGearLeverPos", 0},
      {customAxis("Flaps_Lever"), 32767, false, "LandFlapsPos", 5},
      {customAxis("Flaps_Lever"), 0, false, "LandFlapsPos", 3},
      {customAxis("Flaps_Lever"), -32768, false, "LandFlapsPos", 0},
      {customAxis("Flaps_Lever"), 32767, true, "LandFlapsPos", 0},
      {customAxis("Carb_Air_Lever"), 0, false, "Eng1_CarbAirSwitch", 50},
      {customAxis("Carb_Heat_Lever"), -32768, true, "Eng1_CarbHeatSwitch", 100},
      {customAxis("Gunsight_Tgt_Distance"), 32767, false, "GunsightRangeGrip", 99.99847},
      {customAxis("Gunsight_Tgt_Wingspan"), -32768, false, "GunsightSpanKnob", 0},
      {customAxis("AP_Roll"), -32768, false, "ApRollKnob", -50},
      {customAxis("AP_Roll"), -32768, true, "ApRollKnob", 50},
      {customAxis("AP_Pitch"), -32768, false, "ApPitchWheelKnob", -100},
      {customAxis("AP_Pitch"), 32767, false, "ApPitchWheelKnob", 99.93593},
      {customAxis("AP_Pitch"), -32768, true, "ApPitchWheelKnob", 100},
  };
  for (const auto& c : cases) {
    // The entry is reached by reference, so this sets the flag in the plane's own table for the
    // event that follows.
    events::findAxisEntryById(plane->axisTable(), static_cast<std::int32_t>(c.id)).inverted =
        c.inverted;
    set(c.name, -7);
    EXPECT_TRUE(axis(c.id, c.data));
    EXPECT_NEAR(get(c.name), c.value, 1e-5)
        << c.name << " data " << c.data << (c.inverted ? " inverted" : "");
  }
}

// The host gets the rudder from the family's rudder value every frame, even
// when it did not change; a value that is not a number sends nothing.
TEST_F(VellocTest, EveryFrameSendsTheRudderValue) {
  set("RudderValueVelloc", 50);
  // Two frames with the same value must both send, as 8191 for 50 percent of 16383.
  plane->update(connection);
  plane->update(connection);
  set("RudderValueVelloc", -100);
  plane->update(connection);
  set("RudderValueVelloc", kNaN);
  plane->update(connection);
  std::vector<Transmitted> rudder;
  // Only the rudder events are kept, since the frame may send other client events too.
  for (const auto& t : transmitted())
    if (t.id == events::kAxisRudderSet) rudder.push_back(t);
  EXPECT_EQ(rudder, (std::vector<Transmitted>{{events::kAxisRudderSet, 8191},
                                              {events::kAxisRudderSet, 8191},
                                              {events::kAxisRudderSet, -16383}}));
}

// After its rudder the frame is the base class's: the watched throttle and
// brake values go to the host, and a moved detent re-maps the last lever
// through the Velloc's gate.
TEST_F(VellocTest, EveryFrameThenRunsTheBaseUpdate) {
  setParkingBrake(0);
  set("Throttle1Value", 50);
  set("BrakeLValue", 0);
  set("ThrottleDetentPosition", 80);
  set("ThrottleDetentDeadzone", 5);
  set("ThrottleGateWepWire", 0);
  // Records 40 as the last lever, which the later detent change re-maps.
  plane->mapThrottleLever(40);
  update();
  const auto sent = transmitted();
  // The frame's other client events come in no fixed order, so each expected one is only looked
  // for.
  for (const Transmitted expected : {Transmitted{hostEvent("AXIS_THROTTLE1_SET"), 1},
                                     Transmitted{hostEvent("AXIS_LEFT_BRAKE_SET"), -16383}}) {
    EXPECT_TRUE(std::find(sent.begin(), sent.end(), expected) != sent.end()) << expected;
  }

  set("Throttle1Position", 0);
  set("ThrottleDetentPosition", 60);
  // The detent moves from 80 to 60, so lever 40 is re-mapped on the gate's lower segment: 40 * 93
  // / 60 = 62.
  update();
  EXPECT_DOUBLE_EQ(get("Throttle1Position"), 40 * 93 / 60.0);
}

}  // namespace
