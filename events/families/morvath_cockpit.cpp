/*
 * Handles the Morvath cockpit's host control events, custom keys and custom axes. It tries its own
 * cases first and then the handlers that all Morvath-style cockpits share. The shared handlers
 * work on cockpit.shared, while the landing lights, vents, flood lights and navigation-instrument
 * knob live in cockpit.own.
 */
#include "events/families/morvath_cockpit.h"

#include "events/families/flight_control_inputs.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// Each knob key moves the light by 10 within 0 to 100, so ten presses go from 0 to 100.
constexpr double kLightKnobStep = 10;

}  // namespace

// The handlers form a short-circuit chain: the first one to return true ends the search. Gear,
// flap, light and engine events are tried in that order, and an id claimed earlier never reaches
// the later ones. Unlike the high-wing cockpit, the control lock is not enabled here.
bool onMorvathControlEvent(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                           HANDLE connection) {
  MorvathStyleCockpit& shared = cockpit.shared;
  // The navigation light event works the instrument light knob: it becomes
  // 1, not 100, when it was off.
  return onFlightControlInput(shared.common, shared.controls.inputs, event, {.steersTow = true}) ||
         onGearEvent(shared, event) || onFlapEvent(shared, event) ||
         onLightEvent(shared, cockpit.own.navInstrLightSwitchPct, event, connection) ||
         onEngineEvent(shared, event, connection);
}

bool onMorvathCustomKey(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  MorvathCockpitVariables& own = cockpit.own;
  NamedVariable& gear = cockpit.shared.variable("LandingGearLeverPos");
  switch (event.uEventID) {
    case customKey("Landing_Lamps_Left"): toggle(own.landingLightLeftSwitch); return true;
    case customKey("Landing_Lamps_Right"): toggle(own.landingLightRightSwitch); return true;
    case customKey("Cockpit_Ventilation"): {
      // Both vents follow the left one: open when it is shut, else shut.
      const double vents = switched(own.cabinVentLeftLever.get()) * 100;
      own.cabinVentLeftLever.set(vents);
      own.cabinVentRightLever.set(vents);
      return true;
    }
    case customKey("Gear_Down"): gear.set(2); return true;
    case customKey("Gear_Up"): gear.set(0); return true;
    case customKey("White_Cockpit_Light"):
      // Each flood light flips its own state, so two lights that differ before the key keep
      // differing.
      toggle(own.cabinFlood1LightSwitch);
      toggle(own.cabinFlood2LightSwitch);
      return true;
    case customKey("Nav_Instr_Light_Knob_Inc."):
      own.navInstrLightSwitchPct.set(
          stepUp(own.navInstrLightSwitchPct.get(), kLightKnobStep, 0, 100));
      return true;
    case customKey("Nav_Instr_Light_Knob_Dec."):
      own.navInstrLightSwitchPct.set(
          stepDown(own.navInstrLightSwitchPct.get(), kLightKnobStep, 0, 100));
      return true;
    // Any other key falls through to the shared handler, and its result is returned.
    default: return onSharedCustomKey(cockpit.shared, event);
  }
}

bool onMorvathCustomAxis(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  MorvathCockpitVariables& own = cockpit.own;
  switch (event.uEventID) {
    case customAxis("Cockpit_Ventilation"): {
      // The axis percent, with inversion from the axis table, sets both vents to the same value.
      const double vents =
          within(customPercent(event, cockpit.shared.axes), 0, 100, NanTo::kHighest);
      own.cabinVentLeftLever.set(vents);
      own.cabinVentRightLever.set(vents);
      return true;
    }
    case customAxis("Nav_Instr_Light_Knob"):
      own.navInstrLightSwitchPct.set(
          within(customPercent(event, cockpit.shared.axes), 0, 100, NanTo::kHighest));
      return true;
    default: return onSharedCustomAxis(cockpit.shared, event);
  }
}

void registerMorvathCockpit(MorvathCockpitVariables& variables, HANDLE connection) {
  registerCockpitVariables(variables);
  registerCockpitEvents(connection);
}

}  // namespace events
