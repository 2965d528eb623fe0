// What only the Oskil trainer does: one mixture lever, its own magneto event
// map, and controls state of its own. The cockpit it shares with the Ghellan
// twin is tested in ghellan_cockpit_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "events/host_event_map.h"
#include "tests/events/ghellan_style_fixture.h"

namespace {

using events::hostEvent;
using events_test::GhellanStyleFixture;

class OskilTest : public GhellanStyleFixture {
 protected:
  void SetUp() override { start(events_test::kOskil); }
};

TEST_F(OskilTest, RegistersItsVariablesThenMagnetosThenTheCockpitEvents) {
  const char* const names[] = {
      "ApMaster",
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
      "LandingLightRightSwitch",
  };
  std::uint32_t previous = 0;
  for (const char* name : names) {
    const auto id = panel.find(name);
    ASSERT_TRUE(id.has_value()) << name;
    EXPECT_EQ(*id, previous == 0 ? *id : previous + 1) << name;
    previous = *id;
  }
  EXPECT_FALSE(panel.find("Eng2_MixtureManualLever").has_value());

  const std::vector<std::string> expected = {
      "map 66400 MAGNETO1_SET",
      "add 66400 0",
      "map 66399 MAGNETO_SET",
      "add 66399 0",
      "map 66027 MAGNETO_START",
      "add 66027 0",
      "map 65931 MAGNETO1_START",
      "add 65931 0",
      "map 65957 FUEL_SELECTOR_LEFT",
      "add 65957 0",
      "map 65958 FUEL_SELECTOR_RIGHT",
      "add 65958 0",
      "map 65956 FUEL_SELECTOR_ALL",
      "add 65956 0",
      "map 66379 TOGGLE_NAV_LIGHTS",
      "add 66379 1",
      "map 66239 TOGGLE_BEACON_LIGHTS",
      "add 66239 1",
      "map 65560 STROBES_TOGGLE",
      "add 65560 1",
      "map 66052 STROBES_ON",
      "add 66052 1",
      "map 66053 STROBES_OFF",
      "add 66053 1",
      "map 66054 STROBES_SET",
      "add 66054 1",
      "map 65751 LANDING_LIGHTS_TOGGLE",
      "add 65751 1",
      "map 66059 LANDING_LIGHTS_ON",
      "add 66059 1",
      "map 66060 LANDING_LIGHTS_OFF",
      "add 66060 1",
      "map 66061 LANDING_LIGHTS_SET",
      "add 66061 1",
      "map 65858 PITOT_HEAT_TOGGLE",
      "add 65858 1",
      "map 66072 PITOT_HEAT_ON",
      "add 66072 1",
      "map 66073 PITOT_HEAT_OFF",
      "add 66073 1",
      "map 66074 PITOT_HEAT_SET",
      "add 66074 1",
      "map 65750 PANEL_LIGHTS_TOGGLE",
      "add 65750 1",
      "map 66224 ENGINE_AUTO_START",
      "add 66224 1",
  };
  EXPECT_EQ(eventRegistrations(expected.size()), expected);
}

// The magneto events are only observed: the host turns its own switch, and
// the start positions also engage the trainer's starter.
TEST_F(OskilTest, MagnetoEventsAreObservedAndTheStartPositionsEngageTheStarter) {
  struct Case {
    const char* name;
    events::EventId id;
    double starter;
  };
  const Case cases[] = {
      {"MAGNETO1_START", 65931, 1},
      {"MAGNETO_START", 66027, 1},
      {"MAGNETO_SET", 66399, 0},
      {"MAGNETO1_SET", 66400, 0},
  };
  for (const auto& c : cases) {
    const auto outcome = simconnect_host::sendControlEvent(c.name, 2);
    EXPECT_EQ(outcome.deliveredTo, 1) << c.name;
    EXPECT_TRUE(outcome.hostActs) << c.name;

    set("Eng1_StarterSwitch", 0);
    int changes = 0;
    panel.setChangeObserver([&changes](const std::string&, double) { ++changes; });
    control(c.id, 2);
    panel.setChangeObserver(nullptr);
    EXPECT_EQ(get("Eng1_StarterSwitch"), c.starter) << c.name;
    EXPECT_EQ(changes, c.starter == 1 ? 1 : 0) << c.name;
  }
}

TEST_F(OskilTest, SecondEnginesMixtureEventsLeaveTheLeverAlone) {
  set("Eng1_MixtureManualLever", 40);
  for (events::EventId id = 17; id <= 24; ++id) {
    plane->onMixtureEvent(event(id, 16383), connection);
    EXPECT_EQ(get("Eng1_MixtureManualLever"), 40) << id;
  }
}

#if !QEV_HOST_32BIT
// Each family's inputs and towing text are its own: a trainer flown after the
// twin in one module lifetime starts from its own state.
TEST_F(OskilTest, KeepsControlsStateApartFromTheGhellan) {
  control(events::kAxisRudderSet, 16383);
  set("Tow", 1);
  plane->update(connection);

  identify(events_test::kGhellan);
  auto ghellan = makePlane();
  ghellan->update(connection);
  EXPECT_EQ(get("RudderPosition"), 0);
  EXPECT_EQ(state.oskil.controls.inputs.rudder, 16383 / 163.83);
  EXPECT_TRUE(state.oskil.controls.towingTextShown);
  EXPECT_TRUE(state.ghellan.controls.towingTextShown);  // the twin's own tow, announced again
  int towingTexts = 0;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function == "SimConnect_Text") ++towingTexts;
  }
  EXPECT_EQ(towingTexts, 2);
}
#endif

}  // namespace
