// The Morvath cockpit, which the Morvath and Fennic families fly alike: its
// gear lever, its own custom controls and what it registers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/events/morvath_style_fixture.h"

namespace {

using events_test::MorvathStyleFixture;

// A quiet NaN stands for a lever that holds no usable reading. NaN never equals itself, so the
// gear test compares through sameValue.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// This is the largest data an axis event can carry. The knob cases expect it to clamp at 100 and
// not run past the range.
constexpr std::int32_t kMaxData = std::numeric_limits<std::int32_t>::max();

// The fixture is parameterised over the families given to INSTANTIATE_TEST_SUITE_P below.
// GetParam().typeCode 9 picks the Fennic state, and any other code picks the Morvath state.
class MorvathCockpitTest : public MorvathStyleFixture {};

// The lever has the positions 0, 1 and 2. GEAR_TOGGLE from 2 or from 0 lands on 1. GEAR_UP at 0
// and GEAR_DOWN at 2 stay where they are. A reading that is not a whole step, such as 0.5, 3 or
// NaN, leaves the lever unchanged. So does a handle resting part way at 0.5 when the lever is in
// the middle.
TEST_P(MorvathCockpitTest, GearLeverAlwaysPassesItsMiddlePosition) {
  struct Case {
    events::EventId id;
    double lever;
    double handle;  // the host's gear handle
    double after;
  };
  // The cases run in order on one flown aircraft. Each case sets both the lever and the handle
  // first, so no case depends on the one before it.
  const Case cases[] = {
      {65570, 2, 1, 1},                    // "GEAR_TOGGLE"
      {65570, 0, 0, 1}, {65570, 1, 1, 0},  // from the middle, opposite the host's handle
      {65570, 1, 0, 2}, {65570, 1, 0.5, 1}, {65570, 0.5, 0, 0.5}, {65570, kNaN, 1, kNaN},
      {66079, 1, 0, 0},                                                              // "GEAR_UP"
      {66079, 2, 0, 1}, {66079, 0, 0, 0},   {66079, 3, 0, 3},     {66080, 1, 0, 2},  // "GEAR_DOWN"
      {66080, 0, 0, 1}, {66080, 2, 0, 2},
  };
  fly();
  for (const auto& c : cases) {
    set("LandingGearLeverPos", c.lever);
    // The handle is read as the host's simulation variable at index 1. Its value decides which way
    // a toggle leaves the middle.
    panel.setSimVar("GEAR HANDLE POSITION", "bool", 1, c.handle);
    EXPECT_TRUE(control(c.id)) << "id " << c.id;
    // This uses sameValue rather than EXPECT_EQ, so the NaN case passes when the lever stays NaN.
    EXPECT_TRUE(events_test::sameValue(get("LandingGearLeverPos"), c.after))
        << "id " << c.id << " from " << c.lever << " with the handle at " << c.handle;
  }
}

// Here are some worked examples. The nav-instrument percentage steps by 10 and is clamped to
// 0..100. So 95 stepped up gives 100, 130 stepped down gives 100 (120 clamped), and NaN stepped up
// gives 100. The ventilation key gives both levers the same value: 100 when the left lever reads
// exactly 0, and 0 otherwise. CabinVent is left alone.
TEST_P(MorvathCockpitTest, OwnCustomKeys) {
  struct Case {
    events::EventId id;
    std::vector<std::pair<std::string, double>> before;
    std::vector<std::pair<std::string, double>> after;
  };
  const Case cases[] = {
      {198, {{"LandingLightLeftSwitch", 0}}, {{"LandingLightLeftSwitch", 1}}},
      {199, {{"LandingLightRightSwitch", 1}}, {{"LandingLightRightSwitch", 0}}},
      // "Cockpit_Ventilation": both vents follow the left one.
      {204,
       {{"CabinVentLeftLever", 0}, {"CabinVentRightLever", 30}, {"CabinVent", 0}},
       {{"CabinVentLeftLever", 100}, {"CabinVentRightLever", 100}, {"CabinVent", 0}}},
      {204,
       {{"CabinVentLeftLever", 50}, {"CabinVentRightLever", 0}},
       {{"CabinVentLeftLever", 0}, {"CabinVentRightLever", 0}}},
      {204,  // only a vent shut exactly is shut
       {{"CabinVentLeftLever", 0.5}, {"CabinVentRightLever", 100}},
       {{"CabinVentLeftLever", 0}, {"CabinVentRightLever", 0}}},
      {231, {{"LandingGearLeverPos", 0}}, {{"LandingGearLeverPos", 2}}},  // "Gear_Down"
      {233, {{"LandingGearLeverPos", 2}}, {{"LandingGearLeverPos", 0}}},  // "Gear_Up"
      // "White_Cockpit_Light": each flood light from its own value.
      {276,
       {{"CabinFlood1LightSwitch", 0}, {"CabinFlood2LightSwitch", 1}, {"CabinLightSwitch", 0}},
       {{"CabinFlood1LightSwitch", 1}, {"CabinFlood2LightSwitch", 0}, {"CabinLightSwitch", 0}}},
      {370, {{"NavInstrLightSwitchPct", 50}}, {{"NavInstrLightSwitchPct", 60}}},
      {370, {{"NavInstrLightSwitchPct", 95}}, {{"NavInstrLightSwitchPct", 100}}},
      {370, {{"NavInstrLightSwitchPct", kNaN}}, {{"NavInstrLightSwitchPct", 100}}},
      {371, {{"NavInstrLightSwitchPct", 5}}, {{"NavInstrLightSwitchPct", 0}}},
      {371, {{"NavInstrLightSwitchPct", 130}}, {{"NavInstrLightSwitchPct", 100}}},
  };
  fly();
  for (const auto& c : cases) {
    // Values carry over from case to case, so each case sets the values its result depends on.
    for (const auto& [name, value] : c.before) set(name, value);
    EXPECT_TRUE(key(c.id)) << "key " << c.id;
    for (const auto& [name, value] : c.after)
      EXPECT_EQ(get(name), value) << "key " << c.id << " on " << name;
  }
}

// Axis data maps to 0..100 as (data + 32768) / 655.36. So 0 gives 50 and -32768 gives 0, which the
// inverted row turns into 100 - 0. kMaxData lands past 100 and is clamped. Ventilation moves both
// levers to the same value.
TEST_P(MorvathCockpitTest, VentilationAndLightKnobAxes) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    bool inverted;
    double after;
  };
  const Case cases[] = {
      {144, 0, false, 50},  // "Cockpit_Ventilation", both vents
      {144, -32768, true, 100},
      {144, kMaxData, false, 100},
      {156, 32767, false, (32767 + 32768.0) / 655.36},  // "Nav_Instr_Light_Knob"
      {156, 32767, true, 100 - (32767 + 32768.0) / 655.36},
      {156, kMaxData, false, 100},
  };
  fly();
  for (const auto& c : cases) {
    // The inverted flag lives in the handler's axis table row, found by id. Every case sets it, so
    // an inverted row never carries into the next case.
    events::findAxisEntryById(plane->axisTable(), static_cast<std::int32_t>(c.id)).inverted =
        c.inverted;
    set("CabinVent", 7);
    EXPECT_TRUE(axis(c.id, c.data)) << "axis " << c.id;
    const auto where = "axis " + std::to_string(c.id) + " with " + std::to_string(c.data);
    if (c.id == 144) {
      EXPECT_DOUBLE_EQ(get("CabinVentLeftLever"), c.after) << where;
      EXPECT_DOUBLE_EQ(get("CabinVentRightLever"), c.after) << where;
      EXPECT_EQ(get("CabinVent"), 7) << where;
    } else {
      EXPECT_DOUBLE_EQ(get("NavInstrLightSwitchPct"), c.after) << where;
    }
  }
}

// Each event runs on the family's handler and then, from the same named values, on a plain
// EventsPlane, and the two results must agree. Control events carry data 2 and axes carry 20000.
TEST_P(MorvathCockpitTest, EventsOfTheBaseGoToTheBase) {
  fly();
  set("LandingGearLeverPos", 1);
  set("Eng1_StarterSwitch", 0);
  for (events::EventId id : {65956u, 66399u, 66400u})  // fuel selector all, the magneto sets
    expectLeftToBase(Slot::kControl, id, 2);
  for (events::EventId id : {175u, 232u, 281u})  // "Primer", "Gear_Neutral", "AP_ALT"
    expectLeftToBase(Slot::kCustomKey, id);
  for (events::EventId id : {141u, 146u, 153u})  // radiator, gear lever, autopilot pitch
    expectLeftToBase(Slot::kCustomAxis, id, 20000);
}

// registeredNames holds the names from this registration in the order they were numbered. So the
// check covers order as well as membership.
TEST_P(MorvathCockpitTest, RegistersItsVariablesThenItsHostEventsBeforeTheBase) {
  fly();
  const std::vector<std::string> expected = {"ApModePushSwitch",
                                             "ApDisconnectSwitch",
                                             "ApMaster",
                                             "ApTurnKnob",
                                             "ApTrkHiLight",
                                             "ApTrkLoLight",
                                             "ApHdLight",
                                             "ApStLight",
                                             "CabinVentLeftLever",
                                             "CabinVentRightLever",
                                             "NavInstrLightSwitch",
                                             "CabinFlood1LightSwitch",
                                             "CabinFlood2LightSwitch",
                                             "NavInstrLightSwitchPct",
                                             "LandingLightLeftSwitch",
                                             "LandingLightRightSwitch"};
  EXPECT_EQ(registeredNames, expected);
  // Type code 9 is the Fennic family. Its cockpit state is kept apart from the Morvath's.
  const auto& own = GetParam().typeCode == 9 ? state.fennic.cockpit : state.morvath.cockpit;
  EXPECT_EQ(own.autopilot.modeSwitch.engineIndex(), 0);
  EXPECT_EQ(own.landingLightRightSwitch.name(), "LandingLightRightSwitch");
  // The switch keeps the id that the panel gave its name at registration.
  EXPECT_EQ(own.landingLightRightSwitch.id(), *panel.find("LandingLightRightSwitch"));
}

// familyName turns each family parameter into the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Families, MorvathCockpitTest,
                         ::testing::ValuesIn(events_test::morvathCockpitFamilies()),
                         events_test::familyName);

// Both cockpits map the same host events, each for the family's own
// connection, ahead of the common map.
class CockpitEventMapTest : public MorvathStyleFixture {};

// Each host event is recorded as mapped by name and then as added, with a last number of 0 for
// observed events and 1 for masked ones. The observed events come first. firstOf compares only the
// leading entries, so all of these must come before the common map.
TEST_P(CockpitEventMapTest, MapsItsOwnHostEventsFirstEachMappedThenAdded) {
  const std::vector<std::pair<std::string, events::EventId>> observed = {
      {"MAGNETO1_SET", 66400},      {"MAGNETO_SET", 66399},        {"MAGNETO_START", 66027},
      {"MAGNETO1_START", 65931},    {"FUEL_SELECTOR_LEFT", 65957}, {"FUEL_SELECTOR_RIGHT", 65958},
      {"FUEL_SELECTOR_ALL", 65956},
  };
  const std::vector<std::pair<std::string, events::EventId>> masked = {
      {"TOGGLE_NAV_LIGHTS", 66379},     {"TOGGLE_BEACON_LIGHTS", 66239},
      {"STROBES_TOGGLE", 65560},        {"STROBES_ON", 66052},
      {"STROBES_OFF", 66053},           {"STROBES_SET", 66054},
      {"LANDING_LIGHTS_TOGGLE", 65751}, {"LANDING_LIGHTS_ON", 66059},
      {"LANDING_LIGHTS_OFF", 66060},    {"LANDING_LIGHTS_SET", 66061},
      {"PITOT_HEAT_TOGGLE", 65858},     {"PITOT_HEAT_ON", 66072},
      {"PITOT_HEAT_OFF", 66073},        {"PITOT_HEAT_SET", 66074},
      {"PANEL_LIGHTS_TOGGLE", 65750},
  };
  std::vector<std::string> expected;
  for (const auto& [name, id] : observed) {
    expected.push_back(name + " " + std::to_string(id));
    expected.push_back("added " + std::to_string(id) + " 0");
  }
  for (const auto& [name, id] : masked) {
    expected.push_back(name + " " + std::to_string(id));
    expected.push_back("added " + std::to_string(id) + " 1");
  }
  fly();
  EXPECT_EQ(events_test::firstOf(mappedEvents(), expected.size()), expected);

  // The simulated host keeps a record for each client. The handler's connection is the "events"
  // client.
  const auto client = simconnect_host::client("events");
  ASSERT_TRUE(client.has_value());
  EXPECT_EQ(client->mappedEvents.at(65750), "PANEL_LIGHTS_TOGGLE");
}

// This suite runs over morvathStyleFamilies, a list separate from the cockpit test's
// morvathCockpitFamilies.
INSTANTIATE_TEST_SUITE_P(Families, CockpitEventMapTest,
                         ::testing::ValuesIn(events_test::morvathStyleFamilies()),
                         events_test::familyName);

}  // namespace
