/*
 * Handles the cockpit's custom key and axis events. Key presses and releases set, clear or toggle
 * panel and common variables. The magneto keys read the host's two magneto states and send one or
 * two host key events, moving the switch one position in the cockpit's own order. Axis events
 * choose one of three knobs and set it to a percent read through the family's axis table, kept
 * within percent limits before it is written.
 */
#include "events/families/ghellan_style.h"
#include "events/families/ghellan_style_events.h"
#include "events/input/custom_tables.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

void toggle(NamedVariable& variable) { variable.set(toggled(variable.get())); }

struct Magnetos {
  bool left;
  bool right;
};

// Looks up both magnetos of engine 1 as bools on every call; the left is read before the right is
// looked up.
Magnetos readMagnetos() {
  AircraftVariable left;
  AircraftVariable right;
  left.lookup("RECIP ENG LEFT MAGNETO", "bool", 1);
  const bool leftOn = left.get() != 0;
  right.lookup("RECIP ENG RIGHT MAGNETO", "bool", 1);
  return {leftOn, right.get() != 0};
}

// The cockpit switch goes off, left, right, both; the host's switch goes off,
// right, left, both, start. One step of the cockpit switch is therefore one or
// two steps of the host's, and it never reaches start.
void magnetoStepUp() {
  // Traces: off sends two increases (host off, right, left). Right only sends two (right, left,
  // both). Left only sends one decrease (left to right). Both sends nothing, which keeps start out
  // of reach.
  const Magnetos on = readMagnetos();
  if (on.left && on.right) return;
  if (on.left) {
    keyEvent(kKeyMagnetoDecrease);
    return;
  }
  keyEvent(kKeyMagnetoIncrease);
  keyEvent(kKeyMagnetoIncrease);
}

void magnetoStepDown() {
  const Magnetos on = readMagnetos();
  // Traces: right only sends one increase (right to left). Both sends two decreases (both, left,
  // right). Left only sends two (left, right, off). At off it still sends two decreases.
  if (on.right && !on.left) {
    keyEvent(kKeyMagnetoIncrease);
    return;
  }
  keyEvent(kKeyMagnetoDecrease);
  keyEvent(kKeyMagnetoDecrease);
}

}  // namespace

bool onGhellanStyleCustomKeyEvent(GhellanStyleCockpit& cockpit,
                                  const SIMCONNECT_RECV_EVENT& event) {
  CockpitVariables& own = cockpit.cockpit;
  switch (event.uEventID) {
    // The starter is held as long as the key: the press sets it on and the release sets it off.
    case customKey("Engine_Starter"): cockpit.common("Eng1_StarterSwitch").set(1); return true;
    case customKeyRelease("Engine_Starter"):
      cockpit.common("Eng1_StarterSwitch").set(0);
      return true;
    case customKey("Landing_Lamps_Left"): toggle(own.landingLightLeftSwitch); return true;
    case customKey("Landing_Lamps_Right"): toggle(own.landingLightRightSwitch); return true;
    case customKey("Cockpit_Ventilation"): {
      // The left lever decides for both. At 0, both open to 100; any other value, NaN included,
      // closes both.
      const double open = own.cabinVentLeftLever.get() == 0 ? 100 : 0;
      own.cabinVentLeftLever.set(open);
      own.cabinVentRightLever.set(open);
      return true;
    }
    case customKey("Magneto_Inc."): magnetoStepUp(); return true;
    case customKey("Magneto_Dec."): magnetoStepDown(); return true;
    case customKey("Gear_Down"): cockpit.common("LandingGearLeverPos").set(1); return true;
    case customKey("Gear_Up"): cockpit.common("LandingGearLeverPos").set(0); return true;
    case customKey("Carb_Heat"): {
      NamedVariable& carbHeat = cockpit.common("Eng1_CarbHeatSwitch");
      carbHeat.set(switched(carbHeat.get()) * 100);
      return true;
    }
    // Each flood switch toggles on its own, so switches that differ stay different.
    case customKey("White_Cockpit_Light"):
      toggle(own.cabinFlood1LightSwitch);
      toggle(own.cabinFlood2LightSwitch);
      return true;
    case customKey("Red_Cockpit_Light"): toggle(cockpit.common("CabinRedLightSwitch")); return true;
    case customKey("Smoke_Switch"): toggle(cockpit.common("SmokeSwitch")); return true;
    case customKey("AP_ALT"): own.apAltButton.set(1); return true;
    // "AP_ALT" and "Yoke_AP_Alt" share this release.
    case customKeyRelease("AP_ALT"): own.apAltButton.set(0); return true;
    case customKey("AP_ON"): own.apOnOffButton.set(1); return true;
    case customKeyRelease("AP_ON"): own.apOnOffButton.set(0); return true;
    case customKey("AP_LEFT"): own.apLeftArrowButton.set(1); return true;
    case customKeyRelease("AP_LEFT"): own.apLeftArrowButton.set(0); return true;
    case customKey("AP_RIGHT"): own.apRightArrowButton.set(1); return true;
    case customKeyRelease("AP_RIGHT"): own.apRightArrowButton.set(0); return true;
    case customKey("AP_Control_Wheel_Switch"): own.apControlStickButton.set(1); return true;
    case customKeyRelease("AP_Control_Wheel_Switch"): own.apControlStickButton.set(0); return true;
    case customKey("Autopilot_Master"): toggle(own.apMaster); return true;
    case customKey("Battery_ON"): cockpit.common("Battery1Switch").set(1); return true;
    case customKey("Battery_OFF"): cockpit.common("Battery1Switch").set(0); return true;
    case customKey("Generator_ON"): cockpit.common("Eng1_GeneratorSwitch").set(1); return true;
    case customKey("Generator_OFF"): cockpit.common("Eng1_GeneratorSwitch").set(0); return true;
    default: return false;
  }
}

bool onGhellanStyleCustomAxisEvent(GhellanStyleCockpit& cockpit,
                                   const SIMCONNECT_RECV_EVENT& event) {
  // Set only by a matching case; any other id returns before the pointer is used.
  NamedVariable* knob = nullptr;
  switch (event.uEventID) {
    case customAxis("Cockpit_Ventilation"): knob = &cockpit.common("CabinVent"); break;
    case customAxis("Cockpit_Heat"): knob = &cockpit.common("CabinTempControl"); break;
    case customAxis("EGT_Ref_Bug"): knob = &cockpit.common("EGTGauge_ref"); break;
    default: return false;
  }
  knob->set(withinPercent(customPercent(event, cockpit.axes)));
  return true;
}

}  // namespace events
