/*
 * Tests for the base handler's custom keys and custom axes. They check switch toggles,
 * three-position selectors, ventilation, headphones, magneto stepping, held trim keys, the split
 * of selector axes into thirds, lever percentages, trim axes and the refusal of ids owned by the
 * families. Keys go through `key` and axes through `axis`, and results are read from panel
 * variables, recorded host key events, recorded SimConnect calls or the held-trim flags on
 * `state`. `CustomAxisTest::invert` changes the plane's axis table in place, so an inversion lasts
 * until a test resets it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "events/input/custom_tables.h"
#include "events/input/host_event_map.h"
#include "tests/events/base_handler_fixture.h"

namespace {

using events::customAxis;
using events::customKey;
using events::customKeyRelease;
using events_test::BaseHandlerFixture;
using events_test::Transmitted;
using Sent = std::vector<Transmitted>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class CustomKeyTest : public BaseHandlerFixture {};

TEST_F(CustomKeyTest, SwitchesToggleAndSelectorsStepWithinTheirRange) {
  struct Case {
    const char* row;
    events::EventId id;
    const char* variable;
    double before, after;
  };
  // Selector keys set their target position directly and snap off-grid values, so Flaps_Up takes
  // 0.5 to 0 and Flaps_Down takes 1.5 to 2. Gear_Down and Gear_Up hold at their ends. Toggles
  // treat NaN as on, so Oil_Dilution goes from NaN to 0.
  const Case cases[] = {
      {"Primer", customKey("Primer"), "PrimerState", 1, 2},
      {"Primer", customKey("Primer"), "PrimerState", 2, 2},
      {"Reflector_Gunsight", customKey("Reflector_Gunsight"), "GunSightSwitchOn", 0, 1},
      {"Sunglass", customKey("Sunglass"), "Sunglass", 0.7, 1},
      {"Landing_Light_Switch", customKey("Landing_Light_Switch"), "LandingLightSwitch", 1, 0},
      {"Oil_Dilution", customKey("Oil_Dilution"), "Eng1_OilDilute", kNaN, 0},
      {"Carb_Heat", customKey("Carb_Heat"), "Eng1_CarbHeatSwitch", 0, 1},
      {"Oxygen_Mask", customKey("Oxygen_Mask"), "OxyMaskOn", 1, 0},
      {"Gear_Down", customKey("Gear_Down"), "LandingGearLeverPos", 1, 2},
      {"Gear_Down", customKey("Gear_Down"), "LandingGearLeverPos", 2, 2},
      {"Gear_Neutral", customKey("Gear_Neutral"), "LandingGearLeverPos", 2, 1},
      {"Gear_Up", customKey("Gear_Up"), "LandingGearLeverPos", 1, 0},
      {"Gear_Up", customKey("Gear_Up"), "LandingGearLeverPos", 0, 0},
      {"Flaps_Up", customKey("Flaps_Up"), "LandFlapsPos", 0.5, 0},
      {"Flaps_Neutral", customKey("Flaps_Neutral"), "LandFlapsPos", 0, 1},
      {"Flaps_Down", customKey("Flaps_Down"), "LandFlapsPos", 1.5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.before));
    set(c.variable, c.before);
    EXPECT_TRUE(key(c.id));
    EXPECT_EQ(get(c.variable), c.after);
  }
}

// The single key flips each lever on its own value: 0 becomes 100 and 40 becomes 0, so the two
// levers can end up opposite each other.
TEST_F(CustomKeyTest, VentilationOpensOrShutsEachLeverOnItsOwnValue) {
  set("CabinVent", 0);
  set("CabinVentLever", 40);
  EXPECT_TRUE(key(customKey("Cockpit_Ventilation")));
  EXPECT_EQ(get("CabinVent"), 100);
  EXPECT_EQ(get("CabinVentLever"), 0);
}

// Each press toggles Headphones and also writes selector 57 with the new state into
// SystemCondValueFSX.
TEST_F(CustomKeyTest, HeadphonesTellTheScriptTheirNewState) {
  for (double expected : {1.0, 0.0}) {
    set("SystemCondSelectFSX", 0);
    EXPECT_TRUE(key(customKey("Headphones")));
    EXPECT_EQ(get("Headphones"), expected);
    EXPECT_EQ(get("SystemCondSelectFSX"), 57);
    EXPECT_EQ(get("SystemCondValueFSX"), expected);
  }
}

// Magneto_Inc. sends a host key event only when one of the magnetos reads exactly 0. With both at
// 1, or with a NaN left magneto, nothing is sent.
TEST_F(CustomKeyTest, MagnetosStepUpOnlyWhileOneIsOff) {
  const struct {
    double left, right;
    bool steps;
  } cases[] = {{1, 1, false}, {0, 1, true}, {1, 0, true}, {0, 0, true}, {kNaN, 1, false}};
  for (const auto& c : cases) {
    panel.setSimVar("RECIP ENG LEFT MAGNETO", "bool", 1, c.left);
    panel.setSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1, c.right);
    const auto before = panel.keyEvents().size();
    EXPECT_TRUE(key(customKey("Magneto_Inc.")));
    ASSERT_EQ(panel.keyEvents().size(), before + (c.steps ? 1 : 0)) << c.left << " " << c.right;
    if (c.steps) {
      EXPECT_EQ(panel.keyEvents().back().eventId, 66127u);
    }
  }
  // Magneto_Dec. always sends its key event, with value 0.
  EXPECT_TRUE(key(customKey("Magneto_Dec.")));
  EXPECT_EQ(panel.keyEvents().back().eventId, 65634u);
  EXPECT_EQ(panel.keyEvents().back().value, 0u);
}

// The aileron trim keys share one three-way switch: Trim_Left sets 2, Trim_Right sets 0, and a
// release sets 1 and clears both held flags. Elevator trim keeps a separate flag for each
// direction, so releasing Trim_Up leaves Down held. Yoke_Trim_Up and Yoke_Trim_Down set and clear
// the same flags as Trim_Up and Trim_Down.
TEST_F(CustomKeyTest, TrimKeysAreHeldUntilTheirRelease) {
  EXPECT_TRUE(key(customKey("Trim_Left")));
  EXPECT_EQ(get("AileronTrim3waySwitch"), 2);
  EXPECT_TRUE(state.aileronTrimLeftHeld);
  EXPECT_TRUE(key(customKey("Trim_Right")));
  EXPECT_EQ(get("AileronTrim3waySwitch"), 0);
  EXPECT_TRUE(state.aileronTrimRightHeld);
  // Either release lets go of both sides.
  EXPECT_TRUE(key(customKeyRelease("Trim_Left")));
  EXPECT_EQ(get("AileronTrim3waySwitch"), 1);
  EXPECT_FALSE(state.aileronTrimLeftHeld);
  EXPECT_FALSE(state.aileronTrimRightHeld);

  // The yoke's trim buttons are the same keys as the trim keys.
  EXPECT_TRUE(key(customKey("Yoke_Trim_Up")));
  EXPECT_TRUE(key(customKey("Trim_Down")));
  EXPECT_TRUE(state.elevatorTrimUpHeld);
  EXPECT_TRUE(state.elevatorTrimDownHeld);
  EXPECT_TRUE(key(customKeyRelease("Trim_Up")));
  EXPECT_FALSE(state.elevatorTrimUpHeld);
  EXPECT_TRUE(state.elevatorTrimDownHeld);
  EXPECT_TRUE(key(customKeyRelease("Yoke_Trim_Down")));
  EXPECT_FALSE(state.elevatorTrimDownHeld);
}

TEST_F(CustomKeyTest, KeysOfTheFamiliesAreLeftAlone) {
  // These ids belong to the family handlers and must return false here.
  const events::EventId ids[] = {customKey("Magneto1"),
                                 customKey("Engine_Starter"),
                                 customKeyRelease("Engine_Starter"),
                                 customKey("Carb_Air"),
                                 customKey("Disable_Shortcuts"),
                                 customKey("AP_ON"),
                                 373};
  for (events::EventId id : ids) EXPECT_FALSE(key(id)) << "id " << id;
}

class CustomAxisTest : public BaseHandlerFixture {
 protected:
  // The change is made in the plane's own table and is not undone automatically.
  void invert(events::EventId id) {
    events::findAxisEntryById(plane->axisTable(), id).inverted = true;
  }
};

// Going by the rows, position 0 runs up to -10925, position 1 from -10924 to 10918, and position 2
// from 10919 upwards. Inversion gives 2 minus the position.
TEST_F(CustomAxisTest, SelectorLeversTakeAThirdOfTheTravelForEachPosition) {
  const struct {
    std::int32_t data;
    double position;
  } cases[] = {{-32768, 0}, {-10925, 0}, {-10924, 1}, {0, 1}, {10918, 1}, {10919, 2}, {32767, 2}};
  // Both axes stay inverted after the first pass, so the second loop runs entirely on the inverted
  // table.
  for (bool inverted : {false, true}) {
    if (inverted) {
      invert(customAxis("Gear_Lever"));
      invert(customAxis("Flaps_Lever"));
    }
    for (const auto& c : cases) {
      const double expected = inverted ? 2 - c.position : c.position;
      EXPECT_TRUE(axis(customAxis("Gear_Lever"), c.data));
      EXPECT_EQ(get("LandingGearLeverPos"), expected) << c.data << " inverted " << inverted;
      EXPECT_TRUE(axis(customAxis("Flaps_Lever"), c.data));
      EXPECT_EQ(get("LandFlapsPos"), expected) << c.data << " inverted " << inverted;
    }
  }
}

TEST_F(CustomAxisTest, LeverAxesSetTheirPercentage) {
  struct Case {
    const char* row;
    events::EventId id;
    const char* variable;
  };
  const Case cases[] = {
      {"Radiator_Flap", customAxis("Radiator_Flap"), "Eng1_RadiatorLeverPos"},
      {"Oxygen_Altitude_Valve", customAxis("Oxygen_Altitude_Valve"), "OxyAltSetValve"},
      {"Cockpit_Ventilation", customAxis("Cockpit_Ventilation"), "CabinVent"},
      {"Cockpit_Ventilation", customAxis("Cockpit_Ventilation"), "CabinVentLever"},
      {"Cockpit_Heat", customAxis("Cockpit_Heat"), "CabinTempControl"},
      {"Carb_Air_Lever", customAxis("Carb_Air_Lever"), "Eng1_CarbAirSwitch"},
      {"Carb_Heat_Lever", customAxis("Carb_Heat_Lever"), "Eng1_CarbHeatSwitch"},
      {"Defroster", customAxis("Defroster"), "WindowDefrosterControlKnob"},
  };
  const struct {
    std::int32_t data;
    double percent;
  } points[] = {{0, 50}, {-32768, 0}, {32767, 65535 / 655.36}};
  for (const auto& c : cases) {
    for (const auto& point : points) {
      EXPECT_TRUE(axis(c.id, point.data));
      EXPECT_DOUBLE_EQ(get(c.variable), point.percent) << c.row << " " << point.data;
    }
    invert(c.id);
    EXPECT_TRUE(axis(c.id, -32768));
    EXPECT_DOUBLE_EQ(get(c.variable), 100) << c.row << " inverted";
    // The inversion is reset because Cockpit_Ventilation has two rows, and the second row expects
    // the uninverted mapping.
    events::findAxisEntryById(plane->axisTable(), c.id).inverted = false;
  }
}

TEST_F(CustomAxisTest, InvertingOneAxisLeavesTheOthers) {
  invert(customAxis("Cockpit_Ventilation"));
  axis(customAxis("Cockpit_Ventilation"), -32768);
  axis(customAxis("Cockpit_Heat"), -32768);
  EXPECT_EQ(get("CabinVent"), 100);
  EXPECT_EQ(get("CabinTempControl"), 0);
}

// The sent value is data / 2 truncated toward zero, negated when the axis is inverted. For
// example, -3 sends -1 rather than -2, and 3 inverted sends -1. -32768 inverted sends 16384, which
// still fits in int32.
TEST_F(CustomAxisTest, ElevatorTrimAxisSendsHalfItsDataTruncatedTowardZero) {
  const struct {
    std::int32_t data;
    bool inverted;
    std::int32_t sent;
  } cases[] = {{-32768, false, -16384}, {32767, false, 16383}, {-3, false, -1},
               {-32768, true, 16384},   {32767, true, -16383}, {3, true, -1}};
  for (const auto& c : cases) {
    events::findAxisEntryById(plane->axisTable(), customAxis("Elevator_Trim")).inverted =
        c.inverted;
    simconnect_host::clearCalls();
    EXPECT_TRUE(axis(customAxis("Elevator_Trim"), c.data));
    EXPECT_EQ(transmitted(), (Sent{{events::hostEvent("AXIS_ELEV_TRIM_SET"), c.sent}}))
        << c.data << " inverted " << c.inverted;
  }
}

// 16384 is half of 32768, so it writes 50 percent, and the inverted rudder writes -50. Each axis
// writes one double through its own data definition, 0 for aileron and 1 for rudder.
TEST_F(CustomAxisTest, AileronAndRudderTrimAxesWriteTheTrimPercent) {
  invert(customAxis("Rudder_Trim"));
  EXPECT_TRUE(axis(customAxis("Aileron_Trim"), 16384));
  EXPECT_TRUE(axis(customAxis("Rudder_Trim"), 16384));
  const auto writes = callsOf("SimConnect_SetDataOnSimObject");
  ASSERT_EQ(writes.size(), 2u);
  const struct {
    const char* definition;
    double trim;
  } expected[] = {{"0", 50.0}, {"1", -50.0}};
  for (std::size_t i = 0; i < writes.size(); ++i) {
    EXPECT_EQ(writes[i].args[0], expected[i].definition);
    EXPECT_EQ(writes[i].args[1], "0");  // the user aircraft
    EXPECT_EQ(writes[i].args[3], "1");
    // The size argument, 8, matches the byte count of the single double checked on the next lines.
    EXPECT_EQ(writes[i].args[4], "8");
    ASSERT_EQ(writes[i].bytes.size(), sizeof(double));
    double trim = 0;
    std::memcpy(&trim, writes[i].bytes.data(), sizeof trim);
    EXPECT_EQ(trim, expected[i].trim);
  }
}

// Axes owned by the families, and the raw ids listed, return false and send nothing.
TEST_F(CustomAxisTest, AxesOfTheFamiliesAreLeftAlone) {
  const events::EventId ids[] = {customAxis("Landing_Light_Beam"),   150, 151, 152, 153, 154,
                                 customAxis("Nav_Instr_Light_Knob"), 157};
  for (events::EventId id : ids) EXPECT_FALSE(axis(id, 0)) << "id " << id;
  EXPECT_TRUE(transmitted().empty());
}

}  // namespace
