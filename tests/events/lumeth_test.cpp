// Where the Lumeth cockpit differs from the Morvath cockpit: the control
// lock, the parking brake, the plain instrument light switch, its smaller
// set of custom controls and no gear lever of its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/events/morvath_style_fixture.h"

namespace {

using events_test::kLumeth;
using events_test::MorvathStyleFixture;

// Runs only the Lumeth aircraft as a plain fixture, so its tests are TEST_F rather than being
// parameterized over the families.
class LumethTest : public MorvathStyleFixture {
 protected:
  // Every test begins by flying the type code held in kLumeth, before its body runs.
  void SetUp() override { fly(kLumeth); }
  // Hides the fixture's inputs(), which calls GetParam() and so works only in parameterized tests;
  // this one reads the Lumeth controls directly.
  events::ControlInputs& inputs() { return state.lumeth.controls.inputs; }
};

// With ControlLock2 at 0.5 or more, elevator and aileron data of magnitude 2000 or more is
// dropped. Accepted elevator data gets 95 times the lock added, so 1000 under lock 0.4 gives
// 1000/163.83 + 38. While towing, the data goes to the tow and the elevator keeps only that
// offset.
TEST_F(LumethTest, ControlLockDropsLargeElevatorAndAileronValuesAndHoldsTheElevator) {
  struct Case {
    double lock;
    bool towing;
    events::EventId id;
    std::int32_t data;
    events::ControlInputs after;  // from rudder 1, elevator 7, aileron -7
    double towForeAft;            // from 11
    double towSideways;           // from -11
  };
  const Case cases[] = {
      {1, false, 125, 3000, {1, 7, -7}, 11, -11},  // dropped
      {1, false, 125, -2000, {1, 7, -7}, 11, -11},
      {1, false, 125, std::numeric_limits<std::int32_t>::min(), {1, 7, -7}, 11, -11},
      {1, false, 125, 1000, {1, 1000 / 163.83 + 95, -7}, 11, -11},
      {1, false, 125, 1999, {1, 1999 / 163.83 + 95, -7}, 11, -11},
      {0.4, false, 125, 1000, {1, 1000 / 163.83 + 38, -7}, 11, -11},  // below the lock
      {0.4, false, 125, 3000, {1, 3000 / 163.83 + 38, -7}, 11, -11},
      {0.5, false, 125, 2000, {1, 7, -7}, 11, -11},
      {1, true, 125, 5000, {1, 95, -7}, 5000 / 163.83, -11},  // towing: any data steers
      {0, true, 125, -5000, {1, 0, -7}, -5000 / 163.83, -11},
      {0.4, true, 125, 5000, {1, 38, -7}, 5000 / 163.83, -11},  // 95 x even a light lock
      {1, false, 126, 1999, {1, 7, 1999 / 163.83}, 11, -11},
      {1, false, 126, 2000, {1, 7, -7}, 11, -11},
      {1, false, 126, -40000, {1, 7, -7}, 11, -11},
      {0.4, false, 126, 3000, {1, 7, 3000 / 163.83}, 11, -11},
      {1, true, 126, 5000, {1, 7, 0}, 11, 5000 / 163.83},
      {1, false, 124, 16383, {100, 7, -7}, 11, -11},  // the rudder takes every value
  };
  for (const auto& c : cases) {
    // Reset before each case so that a dropped value shows as the starting rudder 1, elevator 7
    // and aileron -7.
    inputs() = {1, 7, -7};
    set("TowFBposition", 11);
    set("TowLRposition", -11);
    set("ControlLock2", c.lock);
    set("Tow", c.towing ? 1 : 0);
    EXPECT_TRUE(control(c.id, c.data));  // a dropped value is handled too
    const auto where = "id " + std::to_string(c.id) + " with " + std::to_string(c.data) +
                       " under lock " + std::to_string(c.lock) + (c.towing ? " towing" : "");
    EXPECT_DOUBLE_EQ(inputs().rudder, c.after.rudder) << where;
    EXPECT_DOUBLE_EQ(inputs().elevator, c.after.elevator) << where;
    EXPECT_DOUBLE_EQ(inputs().aileron, c.after.aileron) << where;
    EXPECT_DOUBLE_EQ(get("TowFBposition"), c.towForeAft) << where;
    EXPECT_DOUBLE_EQ(get("TowLRposition"), c.towSideways) << where;
  }
}

// Under full lock, data 1000 gives an input of about 6.1 + 95 = 101.1, so the update's elevator
// limit holds the written position at 100.
TEST_F(LumethTest, LockedElevatorInputIsBoundByTheElevatorLimit) {
  set("ControlLock2", 1);
  ASSERT_TRUE(control(125, 1000));
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 100);
}

// Even with the host's parking brake indicator on, the event is handled yet changes neither brake
// variable, sends nothing and leaves the left brake at level 0 and inactive.
TEST_F(LumethTest, ParkingBrakeIsLeftToTheHost) {
  panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, 1);
  set("BrakeLPosition", 12);
  set("BrakeRPosition", 13);
  EXPECT_TRUE(control(65752));
  EXPECT_EQ(get("BrakeLPosition"), 12);
  EXPECT_EQ(get("BrakeRPosition"), 13);
  EXPECT_TRUE(transmitted().empty());
  EXPECT_EQ(plane->leftBrake().level, 0);
  EXPECT_FALSE(plane->leftBrake().active);
}

// The navigation light event toggles the on/off switch 0, 1, 0, while the percent variable used by
// the other Morvath-style families stays at 40.
TEST_F(LumethTest, NavigationLightEventWorksThePlainSwitchOnly) {
  set("NavInstrLightSwitchPct", 40);
  set("NavInstrLightSwitch", 0);
  EXPECT_TRUE(control(66379));
  EXPECT_EQ(get("NavInstrLightSwitch"), 1);
  EXPECT_TRUE(control(66379));
  EXPECT_EQ(get("NavInstrLightSwitch"), 0);
  EXPECT_EQ(get("NavInstrLightSwitchPct"), 40);
}

// Key 276 turns on only the cabin light; both flood light switches stay at 0.
TEST_F(LumethTest, WhiteCockpitLightIsTheCabinLight) {
  set("CabinFlood1LightSwitch", 0);
  set("CabinLightSwitch", 0);
  EXPECT_TRUE(key(276));
  EXPECT_EQ(get("CabinLightSwitch"), 1);
  EXPECT_EQ(get("CabinFlood1LightSwitch"), 0);
  EXPECT_EQ(get("CabinFlood2LightSwitch"), 0);
}

// The lever and the host's gear handle are set so that any move of LandingGearLeverPos by this
// cockpit would show; the lever is reset before each event.
TEST_F(LumethTest, GearAndTheMorvathOnlyControlsGoToTheBase) {
  set("LandingGearLeverPos", 0);
  panel.setSimVar("GEAR HANDLE POSITION", "bool", 1, 1);
  for (events::EventId id : {65570u, 66079u, 66080u}) {  // "GEAR_TOGGLE", "GEAR_UP", "GEAR_DOWN"
    set("LandingGearLeverPos", 0);
    expectLeftToBase(Slot::kControl, id);
  }
  set("NavInstrLightSwitchPct", 50);
  set("CabinVent", 0);
  // landing lamps, ventilation, gear keys, light knob keys
  for (events::EventId id : {198u, 199u, 204u, 231u, 233u, 370u, 371u})
    expectLeftToBase(Slot::kCustomKey, id);
  for (events::EventId id : {144u, 156u})  // ventilation and light knob axes
    expectLeftToBase(Slot::kCustomAxis, id, 20000);
}

// Exactly these nine names are registered, in this order. The last one's handle must match the
// panel's id for that name and sit at engine index 0.
TEST_F(LumethTest, RegistersItsNineVariables) {
  const std::vector<std::string> expected = {
      "ApModeYokeSwitch", "ApDisconnectSwitch", "ApMaster",  "ApTurnKnob",         "ApTrkHiLight",
      "ApTrkLoLight",     "ApHdLight",          "ApStLight", "NavInstrLightSwitch"};
  EXPECT_EQ(registeredNames, expected);
  EXPECT_EQ(state.lumeth.cockpit.navInstrLightSwitch.id(), *panel.find("NavInstrLightSwitch"));
  EXPECT_EQ(state.lumeth.cockpit.navInstrLightSwitch.engineIndex(), 0);
}

}  // namespace
