// Behaviour that the Morvath, Fennic and Lumeth cockpits share, run over each
// family, and the single manual mixture lever, run over every family that has
// it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/events/morvath_style_fixture.h"

namespace {

using events_test::Family;
using events_test::MorvathStyleFixture;
using events_test::Transmitted;

// Used as a starting value to show which end a step or toggle lands on when the current value is
// NaN.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Extreme event data, to show that each scale is held at its stops rather than wrapping.
constexpr std::int32_t kMinData = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxData = std::numeric_limits<std::int32_t>::max();

// Runs once per family from morvathStyleFamilies(); the cockpit differences come only from the
// Family parameter.
class MorvathStyleTest : public MorvathStyleFixture {
 protected:
  // The surface values the update sent; the base class's own sends are left out.
  static std::vector<Transmitted> surfacesSent() {
    std::vector<Transmitted> surfaces;
    for (const auto& sent : transmitted()) {
      // Ids 124 to 126 are the rudder, elevator and aileron axis events, so every other send is
      // filtered out.
      if (sent.id >= 124 && sent.id <= 126) surfaces.push_back(sent);
    }
    return surfaces;
  }
};

// Parameterized over every family whose mixture events move one manual lever, a wider list than
// MorvathStyleTest's.
class SingleLeverMixtureTest : public MorvathStyleFixture {};

// Set events scale data as (data + 16383) / 327.68, so -16383 gives 0 and 16383 gives 99.99, and
// the result is clamped to 0..100. Steps are 5 and 1, also clamped. From NaN, a step lands on the
// stop it moves toward.
TEST_P(SingleLeverMixtureTest, MixtureEventsMoveTheSingleManualLeverWithinItsStops) {
  struct Case {
    events::EventId id;
    double before;
    std::int32_t data;
    bool handled;
    double after;
  };
  // Ids 1 to 8 and 9 to 16 behave alike. A lever at 150 decremented gives 100, because 145 is
  // clamped. Ids 17, 19, 24 and 26 return false and leave the lever alone.
  const Case cases[] = {
      {1, 50, -16383, true, 0},         // "AXIS_MIXTURE_SET"
      {2, 0, 0, true, 16383 / 327.68},  // "MIXTURE_SET" uses the axis scale too
      {9, 0, 16383, true, 32766 / 327.68},
      {10, 0, 8192, true, 24575 / 327.68},
      {2, 50, 40000, true, 100},  // beyond the host's range: held at the stops
      {1, 50, kMinData, true, 0},
      {3, 20, 0, true, 100},  // "MIXTURE_RICH"
      {11, 20, 0, true, 100},
      {4, 80, 0, true, 0},  // "MIXTURE_LEAN"
      {12, 80, 0, true, 0},
      {5, 97, 0, true, 100},  // "MIXTURE_INCR"
      {13, 50, 0, true, 55},
      {6, 99.5, 0, true, 100},  // "MIXTURE_INCR_SMALL"
      {14, 10, 0, true, 11},
      {7, 3, 0, true, 0},  // "MIXTURE_DECR"
      {15, 50, 0, true, 45},
      {8, 0.4, 0, true, 0},  // "MIXTURE_DECR_SMALL"
      {16, 10, 0, true, 9},
      {5, kNaN, 0, true, 100},
      {7, kNaN, 0, true, 0},
      {7, 150, 0, true, 100},  // a lever the script left past a stop
      {6, -20, 0, true, 0},
      {17, 40, 16383, false, 40},  // engine 2's events are not this lever's
      {19, 40, 0, false, 40},
      {24, 40, 0, false, 40},
      {26, 40, 0, false, 40},
  };
  fly();
  for (const auto& c : cases) {
    set("Eng1_MixtureManualLever", c.before);
    // Calls the mixture handler itself, so the false result for the other engine's ids can be
    // seen.
    EXPECT_EQ(plane->onMixtureEvent(event(c.id, c.data), connection), c.handled) << "id " << c.id;
    EXPECT_DOUBLE_EQ(get("Eng1_MixtureManualLever"), c.after)
        << "id " << c.id << " from " << c.before << " with " << c.data;
  }
}

// Step events add or remove one position and clamp to 0..3, so a lever at 7 goes to 3 either way.
// From NaN, FLAPS_INCR gives 3 and FLAPS_DECR gives 0.
TEST_P(MorvathStyleTest, FlapEventsKeepTheLeverToItsFourPositions) {
  struct Case {
    events::EventId id;
    double before;
    std::int32_t data;
    double after;
  };
  // AXIS_FLAPS_SET worked through: -7863 is (−7863 + 16383) / 327.68 ≈ 26.0009 percent, so
  // position 1, while -7864 is 25.998 percent and stays 0. 657 likewise crosses 52 percent for
  // position 2.
  const Case cases[] = {
      {65595, 2, 0, 0},  // "FLAPS_UP"
      {65597, 0, 0, 1},  // "FLAPS_1"
      {65599, 0, 0, 2},  // "FLAPS_2"
      {65601, 0, 0, 3},  // "FLAPS_3"
      {65603, 1, 0, 3},  // "FLAPS_DOWN"
      {65758, 1, 0, 2},  // "FLAPS_INCR"
      {65758, 3, 0, 3},        {65758, 7, 0, 3},        {65758, kNaN, 0, 3},
      {65759, 2, 0, 1},  // "FLAPS_DECR"
      {65759, 0, 0, 0},        {65759, 7, 0, 3},        {65759, kNaN, 0, 0},
      {66534, 3, -16383, 0},  // "AXIS_FLAPS_SET": one position per 26 percent
      {66534, 0, -7864, 0},    {66534, 0, -7863, 1},    {66534, 0, 0, 1},
      {66534, 0, 656, 1},      {66534, 0, 657, 2},      {66534, 0, 16383, 3},
      {66534, 0, 100000, 3},   {66534, 2, kMinData, 0}, {65698, 0, 0, 1},  // "FLAPS_SET"
      {65698, 0, kMaxData, 3},
  };
  fly();
  for (const auto& c : cases) {
    set("LandFlapsPos", c.before);
    // Every flap event reports handled, even with data far outside the axis range.
    EXPECT_TRUE(control(c.id, c.data)) << "id " << c.id;
    EXPECT_EQ(get("LandFlapsPos"), c.after)
        << "id " << c.id << " from " << c.before << " with " << c.data;
  }
}

TEST_P(MorvathStyleTest, CustomFlapLeverGivesFourPositionsEitherWayRound) {
  struct Case {
    std::int32_t data;
    bool inverted;
    double after;
  };
  const Case cases[] = {
      {-32768, false, 0},   {-15729, false, 0},   {-15728, false, 1},  {0, false, 1},
      {32767, false, 3},    {32767, true, 0},     {-32768, true, 3},   {0, true, 2},
      {kMaxData, false, 3}, {kMinData, false, 0}, {kMaxData, true, 0}, {kMinData, true, 3},
  };
  fly();
  // A reference into the plane's axis table, so setting inverted on it changes how the next axis
  // call reads its data.
  auto& row = events::findAxisEntryById(plane->axisTable(), 147);
  // LandFlapsPos starts each case at 2.5, which no case expects, so a handler that wrote nothing
  // would fail.
  for (const auto& c : cases) {
    row.inverted = c.inverted;
    set("LandFlapsPos", 2.5);
    EXPECT_TRUE(axis(147, c.data));
    EXPECT_EQ(get("LandFlapsPos"), c.after) << c.data << (c.inverted ? " inverted" : "");
  }
}

// Data 42 on a toggle, or on PITOT_HEAT_ON or PITOT_HEAT_OFF, leaves the variable as it was and
// sends the event on with data 0. The same data on the strobe on/off/set events or on
// PITOT_HEAT_SET is used normally. On toggles, 0.7 and 0.6 become 1 and NaN becomes 0; carb heat
// goes from 0 to 100 but from 0.3 to 0.
TEST_P(MorvathStyleTest, LightsToggleOrPassDataFortyTwoOnToTheHost) {
  // Morvath and Fennic use the percent variable and Lumeth the plain switch, as set in
  // Family.navigationLight.
  const std::string navigation = GetParam().navigationLight;
  struct Case {
    events::EventId id;
    std::string variable;
    double before;
    std::int32_t data;
    double after;
    bool passedOn;
  };
  // STROBES_SET stores its data as unsigned, so -1 becomes 4294967295.
  const Case cases[] = {
      {65560, "StrobeLightSwitch", 0, 42, 0, true},  // "STROBES_TOGGLE"
      {65560, "StrobeLightSwitch", 0, 1, 1, false},
      {65560, "StrobeLightSwitch", 0.7, 0, 1, false},
      {65560, "StrobeLightSwitch", kNaN, 0, 0, false},
      {66052, "StrobeLightSwitch", 0, 42, 1, false},   // "STROBES_ON"
      {66053, "StrobeLightSwitch", 1, 42, 0, false},   // "STROBES_OFF"
      {66054, "StrobeLightSwitch", 0, 42, 42, false},  // "STROBES_SET", unsigned
      {66054, "StrobeLightSwitch", 0, -1, 4294967295.0, false},
      {65751, "LandingLightSwitch", 1, 42, 1, true},  // "LANDING_LIGHTS_TOGGLE"
      {65751, "LandingLightSwitch", 1, 0, 0, false},
      {66059, "LandingLightSwitch", 0, 0, 1, false},
      {66060, "LandingLightSwitch", 1, 0, 0, false},
      {66061, "LandingLightSwitch", 0, 1, 1, false},
      {66239, "BeaconLightSwitch", 0, 42, 0, true},  // "TOGGLE_BEACON_LIGHTS"
      {66239, "BeaconLightSwitch", 0, 0, 1, false},
      {66379, navigation, 0, 42, 0, true},  // "TOGGLE_NAV_LIGHTS"
      {66379, navigation, 0, 0, 1, false},
      {66379, navigation, 0.6, 0, 1, false},
      {66379, navigation, 1, 0, 0, false},
      {65858, "PitotHeatSwitch", 0, 42, 0, true},  // "PITOT_HEAT_TOGGLE"
      {65858, "PitotHeatSwitch", 0, 0, 1, false},
      {66072, "PitotHeatSwitch", 0, 42, 0, true},  // "PITOT_HEAT_ON"
      {66072, "PitotHeatSwitch", 0, 0, 1, false},
      {66073, "PitotHeatSwitch", 1, 42, 1, true},  // "PITOT_HEAT_OFF"
      {66073, "PitotHeatSwitch", 1, 0, 0, false},
      {66074, "PitotHeatSwitch", 0, 42, 42, false},      // "PITOT_HEAT_SET"
      {65571, "Eng1_CarbHeatSwitch", 0, 0, 100, false},  // "ANTI_ICE_TOGGLE"
      {65571, "Eng1_CarbHeatSwitch", 0.3, 0, 0, false},
      {65571, "Eng1_CarbHeatSwitch", 100, 42, 0, false},
  };
  fly();
  for (const auto& c : cases) {
    // Clears the recorded host calls so that transmitted() shows this case alone.
    simconnect_host::clearCalls();
    set(c.variable, c.before);
    EXPECT_TRUE(control(c.id, c.data)) << "id " << c.id;
    EXPECT_TRUE(events_test::sameValue(get(c.variable), c.after))
        << "id " << c.id << " with " << c.data << ": " << c.variable << " " << get(c.variable);
    // A passed-on event is expected exactly once, carrying data 0 rather than the 42 it came with.
    const std::vector<Transmitted> expected =
        c.passedOn ? std::vector<Transmitted>{{c.id, 0}} : std::vector<Transmitted>{};
    EXPECT_EQ(transmitted(), expected) << "id " << c.id << " with " << c.data;
  }
  // What the host carries out when the data asks for it.
  simconnect_host::clearCalls();
  // The host action for a passed-on toggle carries data 0 and the source "events".
  ASSERT_TRUE(control(65560, 42));
  const auto actions = simconnect_host::hostActions();
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions.back().eventName, "STROBES_TOGGLE");
  EXPECT_EQ(actions.back().data, 0u);
  EXPECT_EQ(actions.back().source, "events");
}

// Both lights off, or the cabin at NaN, gives key 66579. Exactly one light on gives 66376. Both on
// gives 66579 and then 66376.
TEST_P(MorvathStyleTest, PanelLightsStepCabinThenLogoThenBothOff) {
  struct Case {
    double cabin;
    double logo;
    std::vector<std::uint32_t> keys;
  };
  const Case cases[] = {
      {0, 0, {66579}},        {1, 0, {66376}},
      {0, 1, {66376}},  // only the logo light on: it goes off
      {1, 1, {66579, 66376}}, {kNaN, 0, {66579}},
  };
  fly();
  for (const auto& c : cases) {
    panel.setSimVar("LIGHT CABIN", "bool", 1, c.cabin);
    panel.setSimVar("LIGHT LOGO", "bool", 1, c.logo);
    // Only the key events added by this call are compared, since the panel's list keeps growing
    // across cases.
    const std::size_t before = panel.keyEvents().size();
    EXPECT_TRUE(control(65750));
    const auto all = keyEventIds();
    EXPECT_EQ(std::vector<std::uint32_t>(all.begin() + before, all.end()), c.keys)
        << "cabin " << c.cabin << ", logo " << c.logo;
  }
}

// The host's magneto switch as the key events move it: off, right, left,
// both, start.
struct MagnetoSwitch {
  // Positions 0 to 4 follow the order above; 3 and 4 both show both magnetos on.
  int position = 0;
  void show(simhost::PanelHost& panel) const {
    // Writes the two magneto variables as the host would show them for the current position.
    panel.setSimVar("RECIP ENG LEFT MAGNETO", "bool", 1, position == 2 || position >= 3);
    panel.setSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1, position == 1 || position >= 3);
  }
};

// The model advances one position for each 66127 key sent. After six presses it must rest at 3, so
// the handler stops sending once both magnetos show on.
TEST_P(MorvathStyleTest, MagnetoKeysWalkTheSwitchUpToBothButNeverToStart) {
  fly();
  MagnetoSwitch magnetos;
  for (int press = 0; press < 6; ++press) {
    magnetos.show(panel);
    const std::size_t before = panel.keyEvents().size();
    EXPECT_TRUE(key(207));  // "Magneto_Inc."
    // Any other key id here fails the test at once.
    for (std::size_t i = before; i < panel.keyEvents().size(); ++i) {
      ASSERT_EQ(panel.keyEvents()[i].eventId, 66127u);
      ++magnetos.position;
    }
  }
  EXPECT_EQ(magnetos.position, 3);
  const std::size_t before = panel.keyEvents().size();
  // Exactly one key, 65634, is sent, whatever position the switch is in.
  EXPECT_TRUE(key(208));  // "Magneto_Dec." sends whatever the switch shows
  ASSERT_EQ(panel.keyEvents().size(), before + 1);
  EXPECT_EQ(panel.keyEvents().back().eventId, 65634u);
}

// In every family the fuel selector events write FSelLumethState, leaving FSelFennicState at 3.
// Nothing reaches the host until the avionics toggle, which goes out with data 0 rather than 7.
TEST_P(MorvathStyleTest, StarterFuelSelectorAndAvionicsEvents) {
  fly();
  set("FSelFennicState", 3);
  EXPECT_TRUE(control(65931));  // "MAGNETO1_START"
  EXPECT_EQ(get("Eng1_StarterSwitch"), 1);
  set("Eng1_StarterSwitch", 0);
  EXPECT_TRUE(control(66027));  // "MAGNETO_START"
  EXPECT_EQ(get("Eng1_StarterSwitch"), 1);
  EXPECT_TRUE(control(65957));  // "FUEL_SELECTOR_LEFT"
  EXPECT_EQ(get("FSelLumethState"), 1);
  EXPECT_TRUE(control(65958));  // "FUEL_SELECTOR_RIGHT"
  EXPECT_EQ(get("FSelLumethState"), 2);
  EXPECT_EQ(get("FSelFennicState"), 3);
  EXPECT_TRUE(transmitted().empty());
  EXPECT_TRUE(control(66293, 7));  // "TOGGLE_AVIONICS_MASTER", whatever the data
  EXPECT_EQ(transmitted(), (std::vector<Transmitted>{{66293, 0}}));
}

// Axis data is scaled by 163.83, so 16383 gives 100. While towing, elevator and aileron data steer
// the tow fore-aft and sideways and zero their input. Step keys then move the tow by 5, clamped to
// ±100: 97 up gives 100 and -98 right gives -100. The rudder stays an input throughout.
TEST_P(MorvathStyleTest, FlightControlAxesAndKeysBecomeInputsOrSteerTheTow) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    bool towing;
    events::ControlInputs after;
    double towForeAft;
    double towSideways;
  };
  // Every case starts from rudder 10, elevator 20, aileron -30 and the tow
  // steering at 97 fore-aft and -98 sideways.
  const Case cases[] = {
      {124, 16383, false, {100, 20, -30}, 97, -98},  // "AXIS_RUDDER_SET"
      {124, -1638, true, {-1638 / 163.83, 20, -30}, 97, -98},
      {125, 1638, false, {10, 1638 / 163.83, -30}, 97, -98},  // "AXIS_ELEVATOR_SET"
      {125, 1638, true, {10, 0, -30}, 1638 / 163.83, -98},
      {125, 40000, true, {10, 0, -30}, 100, -98},
      {126, -3276, false, {10, 20, -3276 / 163.83}, 97, -98},  // "AXIS_AILERONS_SET"
      {126, -3276, true, {10, 20, 0}, 97, -3276 / 163.83},
      {126, kMinData, true, {10, 20, 0}, 97, -100},
      {65608, 0, false, {10, 25, -30}, 97, -98},  // "ELEV_DOWN"
      {65608, 0, true, {10, 20, -30}, 100, -98},
      {65616, 0, false, {10, 15, -30}, 97, -98},  // "ELEV_UP"
      {65616, 0, true, {10, 20, -30}, 92, -98},
      {65611, 0, false, {10, 20, -25}, 97, -98},  // "AILERONS_LEFT"
      {65611, 0, true, {10, 20, -30}, 97, -93},
      {65613, 0, false, {10, 20, -35}, 97, -98},  // "AILERONS_RIGHT"
      {65613, 0, true, {10, 20, -30}, 97, -100},
      {65688, 0, true, {15, 20, -30}, 97, -98},  // "RUDDER_LEFT"
      {65690, 0, true, {5, 20, -30}, 97, -98},   // "RUDDER_RIGHT"
      {65612, 0, true, {0, 20, 0}, 97, -98},     // "CENTER_AILER_RUDDER"
      {65689, 0, false, {0, 20, -30}, 97, -98},  // "RUDDER_CENTER"
  };
  fly();
  for (const auto& c : cases) {
    inputs() = {10, 20, -30};
    set("TowFBposition", 97);
    set("TowLRposition", -98);
    set("Tow", c.towing ? -0.7 : 0.5);  // its magnitude above 0.5 is towing
    EXPECT_TRUE(control(c.id, c.data));
    const auto where = "id " + std::to_string(c.id) + (c.towing ? " towing" : "");
    EXPECT_DOUBLE_EQ(inputs().rudder, c.after.rudder) << where;
    EXPECT_DOUBLE_EQ(inputs().elevator, c.after.elevator) << where;
    EXPECT_DOUBLE_EQ(inputs().aileron, c.after.aileron) << where;
    EXPECT_DOUBLE_EQ(get("TowFBposition"), c.towForeAft) << where;
    EXPECT_DOUBLE_EQ(get("TowLRposition"), c.towSideways) << where;
  }
  // The calls are not cleared inside the loop, so this covers every case: no flight control event
  // reaches the host.
  EXPECT_TRUE(transmitted().empty());
}

// Each step is 5, so from 98, 97 and -99 the inputs would pass the stops; they are held at 100,
// 100 and -100.
TEST_P(MorvathStyleTest, StepKeysStopTheInputsAtFullDeflection) {
  fly();
  inputs() = {98, 97, -99};
  EXPECT_TRUE(control(65688));  // "RUDDER_LEFT"
  EXPECT_TRUE(control(65608));  // "ELEV_DOWN"
  EXPECT_TRUE(control(65613));  // "AILERONS_RIGHT"
  EXPECT_EQ(inputs().rudder, 100);
  EXPECT_EQ(inputs().elevator, 100);
  EXPECT_EQ(inputs().aileron, -100);
}

// The minimum is checked first, so with crossed limits of 20 and 10 an input of 5 rises to 20,
// while 20 and 30 fall to 10.
TEST_P(MorvathStyleTest, UpdateWritesControlPositionsWithinTheirLimits) {
  struct Case {
    double lowest;
    double highest;
    double input;
    double position;
  };
  const Case cases[] = {
      {-100, 100, 50, 50}, {-100, 100, 150, 100}, {-100, 100, -101, -100},
      {-40, 60, -50, -40}, {20, 10, 5, 20},  // crossed limits: only inputs below the minimum
      {20, 10, 20, 10},    {20, 10, 30, 10},
  };
  fly();
  for (const auto& c : cases) {
    // All three surfaces get the same limits, so one case checks each of them.
    for (const char* limit : {"Aileron", "Elevator", "Rudder"}) {
      set(std::string(limit) + "Min", c.lowest);
      set(std::string(limit) + "Max", c.highest);
    }
    inputs() = {c.input, c.input, c.input};
    plane->update(connection);
    const auto where = std::to_string(c.input) + " within " + std::to_string(c.lowest) + " to " +
                       std::to_string(c.highest);
    EXPECT_EQ(get("AileronPosition"), c.position) << where;
    EXPECT_EQ(get("ElevatorPosition"), c.position) << where;
    EXPECT_EQ(get("RudderPosition"), c.position) << where;
  }
}

// A flag counts when its magnitude is above 0.5, so 1 and -0.6 keep the surface's old position and
// 0.5 does not. The rudder is written from its input either way.
TEST_P(MorvathStyleTest, AutopilotDisableFlagsLeaveTheirSurfaceAlone) {
  fly();
  inputs() = {10, 20, 30};
  set("ElevatorPosition", 33);
  set("AileronPosition", 44);
  set("ApDisableElevator", 1);
  set("ApDisableAileron", -0.6);
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 33);
  EXPECT_EQ(get("AileronPosition"), 44);
  EXPECT_EQ(get("RudderPosition"), 10);
  set("ApDisableElevator", 0.5);  // not above 0.5
  set("ApDisableAileron", 0);
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 20);
  EXPECT_EQ(get("AileronPosition"), 30);
}

// Values are scaled by 163.83 and cut toward zero: 10 sends 1638, -20 sends -3276 and 10.2 sends
// 1671.
TEST_P(MorvathStyleTest, SurfaceValuesGoBackToTheHostWhenTheyMove) {
  fly();
  set("ElevatorValue", 10);
  set("AileronValue", -20);
  set("RudderValue", 0);
  plane->update(connection);  // a fresh object sends all three, elevator first
  EXPECT_EQ(surfacesSent(), (std::vector<Transmitted>{{125, 1638}, {126, -3276}, {124, 0}}));

  struct Step {
    double elevator;
    std::vector<Transmitted> sent;
  };
  // From 10, a change of 0.05 sends nothing while 0.2 does. Values beyond the 32-bit range are
  // sent as its bounds.
  const Step steps[] = {
      {10, {}},
      {10.05, {}},
      {10.2, {{125, 1671}}},
      {kNaN, {}},                                                 // NaN never counts as a move
      {1e12, {{125, std::numeric_limits<std::int32_t>::max()}}},  // beyond the range: its bound
      {-1e12, {{125, std::numeric_limits<std::int32_t>::min()}}},
  };
  for (const auto& step : steps) {
    simconnect_host::clearCalls();
    set("ElevatorValue", step.elevator);
    plane->update(connection);
    EXPECT_EQ(surfacesSent(), step.sent) << "elevator value " << step.elevator;
  }
}

// A text goes out once when the Tow magnitude first rises above 0.5 and once when it falls back. A
// tow that starts in a restart frame skips its start text but still gets its end text, and a
// restart in the middle of a tow shows nothing. The tow steering is zeroed whenever there is no
// tow.
TEST_P(MorvathStyleTest, TowingTextsMarkEachTowOnceAndSkipOneStartingOnARestart) {
  struct Frame {
    double tow;
    bool restart;  // the events gauge restarted its connection and handler object
    std::vector<std::string> texts;
  };
  // Each text includes its terminating zero byte, so the strings are built with the explicit
  // lengths 7 and 11.
  const Frame frames[] = {
      {0, false, {}},
      {1, false, {std::string("Towing\0", 7)}},
      {1, false, {}},
      {0, false, {std::string("Towing OFF\0", 11)}},
      {0, false, {}},
      {-1, true, {}},  // starting in a restart frame: no text for this tow
      {1, false, {}},
      {0, false, {std::string("Towing OFF\0", 11)}},
      {0.6, false, {std::string("Towing\0", 7)}},
      {0.6, true, {}},  // a restart in the middle of a tow keeps it going
      {0.5, false, {std::string("Towing OFF\0", 11)}},
  };
  fly();
  int number = 0;
  for (const auto& frame : frames) {
    ++number;
    if (frame.restart) fly();  // the new object sees the module-level state
    // Set on every frame, so the flag is cleared again on frames without a restart.
    state.connectionRestarted = frame.restart;
    simconnect_host::clearCalls();
    set("Tow", frame.tow);
    set("TowFBposition", 40);
    set("TowLRposition", -40);
    plane->update(connection);
    std::vector<std::string> shown;
    for (const auto& text : texts()) shown.push_back(text.text);
    EXPECT_EQ(shown, frame.texts) << "frame " << number;
    // The same threshold the handler uses: magnitude above 0.5, so 0.5 is not towing.
    const bool towing = std::fabs(frame.tow) > 0.5;
    EXPECT_EQ(get("TowFBposition"), towing ? 40 : 0) << "frame " << number;
    EXPECT_EQ(get("TowLRposition"), towing ? -40 : 0) << "frame " << number;
  }
}

// The start text asks for 0 seconds and the end text for 2. Both use event id 373, and the sizes 7
// and 11 count each text's trailing zero.
TEST_P(MorvathStyleTest, TowingTextsAreYellowWhileShownAndCyanForTwoSecondsAtTheEnd) {
  fly();
  set("Tow", 1);
  plane->update(connection);
  set("Tow", 0);
  plane->update(connection);
  const auto shown = texts();
  ASSERT_EQ(shown.size(), 2u);
  // type, seconds, event id, size
  EXPECT_EQ(std::vector<std::string>(shown[0].args.begin(), shown[0].args.begin() + 4),
            (std::vector<std::string>{"261", "0", "373", "7"}));
  EXPECT_EQ(std::vector<std::string>(shown[1].args.begin(), shown[1].args.begin() + 4),
            (std::vector<std::string>{"263", "2", "373", "11"}));
}

// Keys come in press and release pairs. Carb heat reads 0.3 as on and turns it to 0, just as
// ANTI_ICE_TOGGLE does.
TEST_P(MorvathStyleTest, SharedCustomKeys) {
  // The mode switch variable differs per family: the Lumeth uses the yoke switch and the others
  // the push switch.
  const std::string modeSwitch = GetParam().modeSwitch;
  struct Case {
    events::EventId id;
    std::string variable;
    double before;
    double after;
  };
  const Case cases[] = {
      {173, "Eng1_StarterSwitch", 0, 1},  // "Engine_Starter"
      {174, "Eng1_StarterSwitch", 1, 0},
      {237, "Eng1_CarbHeatSwitch", 0, 100},  // "Carb_Heat"
      {237, "Eng1_CarbHeatSwitch", 100, 0},
      {237, "Eng1_CarbHeatSwitch", 0.3, 0},
      {277, "CabinRedLightSwitch", 0, 1},  // "Red_Cockpit_Light"
      {277, "CabinRedLightSwitch", 1, 0},
      {282, "ApAltSwitch", 0, 1},  // "Yoke_AP_Alt"
      {283, "ApAltSwitch", 1, 0},  // the release it shares with "AP_ALT"
      {312, modeSwitch, 0, 1},     // "Yoke_AP_Mode"
      {313, modeSwitch, 1, 0},
      {314, "ApMaster", 0, 1},  // "Autopilot_Master"
      {314, "ApMaster", 1, 0},
      {360, "ApDisconnectSwitch", 0, 1},  // "Yoke_AP_Disconnect"
      {361, "ApDisconnectSwitch", 1, 0},
      {366, "Battery1Switch", 0, 1},  // "Battery_ON"
      {367, "Battery1Switch", 1, 0},
      {368, "Eng1_GeneratorSwitch", 0, 1},  // "Generator_ON"
      {369, "Eng1_GeneratorSwitch", 1, 0},
  };
  fly();
  for (const auto& c : cases) {
    set(c.variable, c.before);
    EXPECT_TRUE(key(c.id)) << "key " << c.id;
    EXPECT_EQ(get(c.variable), c.after) << "key " << c.id << " on " << c.variable;
  }
}

// Axis data maps to a percent as (data + 32768) / 655.36. The turn knob subtracts 50 to span
// -50..50, and the EGT marker keeps 0..100; both are clamped, and inversion is applied to the data
// first.
TEST_P(MorvathStyleTest, AutopilotTurnKnobAndEgtMarkerAxes) {
  struct Case {
    events::EventId id;
    std::string variable;
    std::int32_t data;
    bool inverted;
    double after;
  };
  const Case cases[] = {
      {152, "ApTurnKnob", -32768, false, -50},  // "AP_Roll"
      {152, "ApTurnKnob", 0, false, 0},
      {152, "ApTurnKnob", -32768, true, 50},  // inverted before the centre comes off
      {152, "ApTurnKnob", kMaxData, false, 50},
      {152, "ApTurnKnob", kMinData, true, 50},
      {154, "EGTGauge_ref", 0, false, 50},  // "EGT_Ref_Bug"
      {154, "EGTGauge_ref", -32768, true, 100},
      {154, "EGTGauge_ref", kMinData, false, 0},
  };
  fly();
  for (const auto& c : cases) {
    // Each case sets the row's inversion explicitly, because the table keeps it between calls.
    events::findAxisEntryById(plane->axisTable(), static_cast<std::int32_t>(c.id)).inverted =
        c.inverted;
    EXPECT_TRUE(axis(c.id, c.data)) << "axis " << c.id;
    EXPECT_DOUBLE_EQ(get(c.variable), c.after)
        << "axis " << c.id << " with " << c.data << (c.inverted ? " inverted" : "");
  }
}

// Makes one instance per family, named by familyName; the list leaves out Morvath in the 32-bit
// build.
INSTANTIATE_TEST_SUITE_P(Families, MorvathStyleTest,
                         ::testing::ValuesIn(events_test::morvathStyleFamilies()),
                         events_test::familyName);

// The mixture suite's instances cover the same families plus Pellam, Sarvik and Oskil.
INSTANTIATE_TEST_SUITE_P(Families, SingleLeverMixtureTest,
                         ::testing::ValuesIn(events_test::singleLeverMixtureFamilies()),
                         events_test::familyName);

}  // namespace
