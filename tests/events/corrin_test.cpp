/*
 * Tests for the Corrin family handlers, driven through `PlaneFixture` with a plane flown as mark
 * 21 by default. They cover the two-position mixture lever, the propeller-key swap table and its
 * reversal on mark 11 only, two-position gear, flaps and generator, the cockpit custom keys, the
 * starter lid sequence, and the radiator and beam axes. Some tests call the family's handler
 * methods directly with `event(...)` and `connection`, and others go through `control` and `key`.
 * The axis tests flip an entry's `inverted` flag in the plane's own axis table before sending
 * data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/families/events_corrin.h"
#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/plane_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events::hostEvent;
using events_test::PlaneFixture;

class CorrinTest : public PlaneFixture {
 protected:
  // `fly`'s second argument is the mark; each test starts on mark 21 unless it calls `fly` again.
  void SetUp() override { fly(1, 21); }
};

// Rich and increase select 0, lean and decrease 1; the axis selects 1 only
// beyond its middle. Axis data 1 is exactly 50 percent, so it still gives 0.
TEST_F(CorrinTest, MixtureLeverHasTwoPositionsWithRichAtZero) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    double before;
    double after;
  };
  const Case cases[] = {
      {hostEvent("AXIS_MIXTURE_SET"), 0, 1, 0},    {hostEvent("AXIS_MIXTURE_SET"), 1, 1, 0},
      {hostEvent("AXIS_MIXTURE1_SET"), 2, 0, 1},   {hostEvent("AXIS_MIXTURE_SET"), 16383, 0, 1},
      {hostEvent("MIXTURE_RICH"), 0, 1, 0},        {hostEvent("MIXTURE1_INCR"), 0, 1, 0},
      {hostEvent("MIXTURE_INCR_SMALL"), 0, 1, 0},  {hostEvent("MIXTURE_LEAN"), 0, 0, 1},
      {hostEvent("MIXTURE1_DECR_SMALL"), 0, 0, 1}, {hostEvent("MIXTURE_DECR"), 0, 0, 1},
  };
  for (const auto& c : cases) {
    set("MixtureRatioLever1Position", c.before);
    EXPECT_TRUE(plane->onMixtureEvent(event(c.id, c.data), connection));
    EXPECT_EQ(get("MixtureRatioLever1Position"), c.after) << "id " << c.id << " data " << c.data;
  }
  // Events the mixture handler does not own return false and leave the lever at 0.
  for (events::EventId id : {hostEvent("MIXTURE_SET"), hostEvent("MIXTURE2_LEAN")}) {
    set("MixtureRatioLever1Position", 0);
    EXPECT_FALSE(plane->onMixtureEvent(event(id, 16383), connection)) << id;
    EXPECT_EQ(get("MixtureRatioLever1Position"), 0);
  }
}

// The swap exchanges LO with HI and INCR with DECR, including the SMALL and numbered-engine forms,
// and keeps the engine number. SET and AXIS events map to themselves. Both directions are checked,
// so the table must be its own inverse.
TEST(CorrinPropellerSwap, KeysTurnToTheOppositeDirectionForTheSameEngines) {
  struct Case {
    const char* from;
    events::EventId to;
  };
  const Case cases[] = {
      {"PROP_PITCH_LO", hostEvent("PROP_PITCH_HI")},
      {"PROP_PITCH2_LO", hostEvent("PROP_PITCH2_HI")},
      {"PROP_PITCH4_HI", hostEvent("PROP_PITCH4_LO")},
      {"PROP_PITCH_INCR", hostEvent("PROP_PITCH_DECR")},
      {"PROP_PITCH3_INCR", hostEvent("PROP_PITCH3_DECR")},
      {"PROP_PITCH1_INCR_SMALL", hostEvent("PROP_PITCH1_DECR_SMALL")},
      {"PROP_PITCH_DECR", hostEvent("PROP_PITCH_INCR")},
      {"PROP_PITCH4_DECR_SMALL", hostEvent("PROP_PITCH4_INCR_SMALL")},
      {"PROP_PITCH_SET", hostEvent("PROP_PITCH_SET")},
      {"AXIS_PROPELLER_SET", hostEvent("AXIS_PROPELLER_SET")},
      {"AXIS_PROPELLER4_SET", hostEvent("AXIS_PROPELLER4_SET")},
  };
  for (const auto& c : cases) {
    // Each key is looked up by name in the host event map so that the test does not hard-code its
    // id.
    const auto row = std::find_if(events::kHostEventMap.begin(), events::kHostEventMap.end(),
                                  [&](const auto& r) { return r.name == c.from; });
    ASSERT_NE(row, events::kHostEventMap.end()) << c.from;
    EXPECT_EQ(events::swapPropellerDirection(row->id), c.to) << c.from;
    EXPECT_EQ(events::swapPropellerDirection(c.to), row->id) << c.from;
  }
  // Ids outside the keys' blocks pass as they are.
  for (events::EventId id : {28u, 59u, 68u, 71u, 1u, 65570u})
    EXPECT_EQ(events::swapPropellerDirection(id), id);
}

// Only the first mark's propeller keys run the other way; the set and axis
// events keep their direction on every mark.
TEST_F(CorrinTest, PropellerKeysAreReversedOnTheFirstMarkOnly) {
  // Starting from 50, LO drives the lever to 0 on mark 11 and to 100 on every other listed mark,
  // and HI does the opposite. The axis row shows that -16383 still gives 0 on mark 11, so axes are
  // not reversed.
  struct Case {
    std::int32_t mark;
    events::EventId id;
    std::int32_t data;
    double lever;  // from 50
  };
  const Case cases[] = {
      {11, hostEvent("PROP_PITCH_LO"), 0, 0},           {11, hostEvent("PROP_PITCH_HI"), 0, 100},
      {11, hostEvent("AXIS_PROPELLER_SET"), -16383, 0}, {21, hostEvent("PROP_PITCH_LO"), 0, 100},
      {22, hostEvent("PROP_PITCH_HI"), 0, 0},           {51, hostEvent("PROP_PITCH_LO"), 0, 100},
      {52, hostEvent("PROP_PITCH_LO"), 0, 100},         {53, hostEvent("PROP_PITCH_LO"), 0, 100},
      {93, hostEvent("PROP_PITCH_LO"), 0, 100},         {95, hostEvent("PROP_PITCH_HI"), 0, 0},
  };
  for (const auto& c : cases) {
    fly(1, c.mark);
    set("RPMLever1Position", 50);
    EXPECT_TRUE(plane->onPropellerEvent(event(c.id, c.data), connection));
    EXPECT_EQ(get("RPMLever1Position"), c.lever) << "mark " << c.mark << " id " << c.id;
  }
}

// Flap keys move only between 0 and 1. A value of 2 or 0.5 is left alone, so FLAPS_DOWN leaves 2
// at 2. The battery switch is reset before each row and checked afterwards, so a generator key
// that also touched the battery would fail here.
TEST_F(CorrinTest, GearFlapsAndGeneratorKeepTheirTwoPositions) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  const Case cases[] = {
      {hostEvent("GEAR_TOGGLE"), "LandingGearLeverPos", 1, 0},
      {hostEvent("GEAR_DOWN"), "LandingGearLeverPos", 0, 1},
      {hostEvent("GEAR_PUMP"), "LandingGearPumpLever", 1, 0},
      {hostEvent("FLAPS_DOWN"), "LandFlapsPos", 0, 1},
      {hostEvent("FLAPS_DOWN"), "LandFlapsPos", 2, 2},
      {hostEvent("FLAPS_INCR"), "LandFlapsPos", 0, 1},
      {hostEvent("FLAPS_INCR"), "LandFlapsPos", 0.5, 0.5},
      {hostEvent("FLAPS_UP"), "LandFlapsPos", 1, 0},
      {hostEvent("FLAPS_DECR"), "LandFlapsPos", 2, 2},
      {hostEvent("TOGGLE_MASTER_ALTERNATOR"), "Eng1_GeneratorSwitch", 0, 1},
      {hostEvent("TOGGLE_MASTER_BATTERY_ALTERNATOR"), "Eng1_GeneratorSwitch", 1, 0},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    set("Battery1Switch", 0);
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id << " from " << c.before;
    EXPECT_EQ(get("Battery1Switch"), 0) << c.id;
  }
  // No battery switch in this cockpit: the key is taken and does nothing.
  EXPECT_TRUE(control(hostEvent("TOGGLE_MASTER_BATTERY")));
  EXPECT_EQ(get("Battery1Switch"), 0);
  EXPECT_TRUE(transmitted().empty());
}

TEST_F(CorrinTest, CockpitKeysSetTheirSwitches) {
  struct Case {
    events::EventId id;
    const char* name;
    double before;
    double after;
  };
  // Most rows toggle or set a switch to 1. Landing_Lamps_Left steps down to a floor of 0, so 2
  // becomes 1 and 0 stays 0, and Gear_Horn_Silencer leaves 1 at 1.
  const Case cases[] = {
      {customKey("Fuel_Cock_L"), "FuelSelTop", 0, 1},
      {customKey("Fuel_Cock_R"), "FuelSelBott", 1, 0},
      {customKey("Boost_Cutout_Control"), "BoostCutout", 0, 1},
      {customKey("Gear_Horn_Silencer"), "GearHornSilencerSwitch", 1, 1},
      {customKey("Gunsight_Dimmer"), "ReticleDim", 0, 1},
      {customKey("Top_Tank"), "TopTankOn", 0, 1},
      {customKeyRelease("Bott_Tank"), "BottTankOn", 1, 0},
      {customKey("Slow_Running_Cutout"), "SlowRunningCutoutSwitch", 0, 1},
      {customKey("Cartridge_Reload"), "Eng1_StarterCartridgeReloadSwitch", 0, 1},
      {customKey("Starting_Magneto"), "Eng1_StartingMagneto", 0.7, 1},
      {customKey("Ventral_Recog_Light"), "LightRecogVentralSwitch", 2, 0},
      {customKey("Dorsal_Recog_Light"), "LightRecogDorsalSwitch", 0, 1},
      {customKeyRelease("Morsing_Key"), "KeyMorseArm", 1, 0},
      {customKey("Landing_Light_Switch"), "LandingLightExtendSwitch", 0, 1},
      {customKey("Landing_Lamps_Left"), "LandingLightSwitch", 0, 0},
      {customKey("Landing_Lamps_Left"), "LandingLightSwitch", 2, 1},
      {customKey("Clock_Start_Knob"), "ToTStartStopReset", 2, 0},
      {customKey("Clock_Wait_Knob"), "ToTRecordWaitKnob", 0, 1},
      {customKey("Landing_Gear_Manual_Pump_Lever"), "LandingGearPumpLever", 0, 1},
      {customKey("Window_Defroster"), "WindowDefrosterSwitch", 1, 0},
  };
  for (const auto& c : cases) {
    set(c.name, c.before);
    EXPECT_TRUE(key(c.id));
    EXPECT_EQ(get(c.name), c.after) << c.name << " id " << c.id;
  }

  set("LandingLightSwitch", 0);
  // Landing_Lamps_Right steps up from 0 and stops at 2.
  for (double expected : {1, 2, 2}) {
    key(customKey("Landing_Lamps_Right"));
    EXPECT_EQ(get("LandingLightSwitch"), expected);
  }
  // The extend switch is the family's; the base's landing light stays.
  set("LandingLightSwitch", 0);
  key(customKey("Landing_Light_Switch"));
  EXPECT_EQ(get("LandingLightSwitch"), 0);
}

TEST_F(CorrinTest, StarterOpensItsLidAndMagnetosAreHostKeys) {
  std::vector<std::string> order;
  // The observer records every variable change in order, so the test fails if the lid and the
  // switch change in the wrong order.
  panel.setChangeObserver([&](const std::string& name, double value) {
    order.push_back(name + "=" + std::to_string(static_cast<int>(value)));
  });
  key(customKey("Engine_Starter"));
  key(customKeyRelease("Engine_Starter"));
  panel.setChangeObserver(nullptr);
  EXPECT_EQ(order, (std::vector<std::string>{"Eng1_StarterSwitchLid=1", "Eng1_StarterSwitch=1",
                                             "Eng1_StarterSwitch=0", "Eng1_StarterSwitchLid=0"}));

  EXPECT_TRUE(key(customKey("Magneto1")));
  EXPECT_TRUE(key(customKey("Magneto2")));
  // The magneto keys do not write variables; each one produces exactly one host key event, in
  // press order.
  ASSERT_EQ(panel.keyEvents().size(), 2u);
  EXPECT_EQ(panel.keyEvents()[0].eventId, 65929u);
  EXPECT_EQ(panel.keyEvents()[1].eventId, 65928u);
}

TEST_F(CorrinTest, RadiatorFlapAxisGivesSixPositionsAndTheBeamFollowsItsLever) {
  struct Case {
    std::int32_t data;
    bool inverted;
    double position;
  };
  // The radiator axis is split into six positions from 0 to 5, for example -21800 gives 1 and 0
  // gives 2. Inverting the axis swaps the ends, so -32768 gives 5.
  for (const Case c : {Case{-32768, false, 0}, Case{-21800, false, 1}, Case{0, false, 2},
                       Case{32767, false, 5}, Case{-32768, true, 5}, Case{32767, true, 0}}) {
    events::findAxisEntryById(plane->axisTable(), customAxis("Radiator_Flap")).inverted =
        c.inverted;
    EXPECT_TRUE(plane->onCustomAxisEvent(event(customAxis("Radiator_Flap"), c.data), connection));
    EXPECT_EQ(get("Eng1_RadiatorLeverPos"), c.position)
        << "data " << c.data << (c.inverted ? " inverted" : "");
  }

  // Inverted, the lowest beam data gives the highest lever value, 100.
  events::findAxisEntryById(plane->axisTable(), customAxis("Landing_Light_Beam")).inverted = true;
  EXPECT_TRUE(
      plane->onCustomAxisEvent(event(customAxis("Landing_Light_Beam"), -32768), connection));
  EXPECT_EQ(get("LeverLandingLightBeam"), 100);
}

}  // namespace
