// What only the Oskil trainer does: one mixture lever, its magneto events and
// controls state of its own. The cockpit it shares with the Ghellan twin, and
// what each registers, are tested in ghellan_cockpit_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/events/ghellan_style_fixture.h"

namespace {

using events_test::PlaneFixture;

class OskilTest : public PlaneFixture {
 protected:
  void SetUp() override { fly(events_test::kOskil); }
};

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
