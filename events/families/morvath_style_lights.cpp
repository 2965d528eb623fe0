// The light, pitot heat and carburettor heat events of the Morvath-style
// cockpit.

#include "events/families/cabin_logo_lights.h"
#include "events/families/morvath_style.h"
#include "events/families/morvath_style_events.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

// Light and pitot events carrying this data go to the host untouched.
bool passedToHost(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // Only data equal to kPassToHostData diverts the event. It is re-sent to the host under its id,
  // and returning true tells the caller to leave the cockpit variable as it is.
  if (eventData(event) != kPassToHostData) return false;
  transmitToHost(connection, event.uEventID);
  return true;
}

// Toggles the variable only when the event was not passed to the host.
void toggleUnlessPassed(NamedVariable& variable, const SIMCONNECT_RECV_EVENT& event,
                        HANDLE connection) {
  if (!passedToHost(event, connection)) toggle(variable);
}

}  // namespace

// Each known event returns true, whether it changed a variable, passed the event on or did both.
// The navigation light variable comes from the caller, so each cockpit chooses which switch that
// event toggles.
bool onLightEvent(MorvathStyleCockpit& cockpit, NamedVariable& navigationLight,
                  const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  NamedVariable& strobe = cockpit.variable("StrobeLightSwitch");
  NamedVariable& landing = cockpit.variable("LandingLightSwitch");
  NamedVariable& pitotHeat = cockpit.variable("PitotHeatSwitch");
  // The set events take the data as the host sends it, unsigned.
  const double setData = static_cast<double>(event.dwData);
  switch (event.uEventID) {
    case cockpitEvent("STROBES_TOGGLE"): toggleUnlessPassed(strobe, event, connection); return true;
    // The strobe and landing ON and OFF events ignore the pass-to-host data, unlike the pitot ON
    // and OFF events.
    case cockpitEvent("STROBES_ON"): strobe.set(1); return true;
    case cockpitEvent("STROBES_OFF"): strobe.set(0); return true;
    case cockpitEvent("STROBES_SET"): strobe.set(setData); return true;
    case cockpitEvent("LANDING_LIGHTS_TOGGLE"):
      toggleUnlessPassed(landing, event, connection);
      return true;
    case cockpitEvent("LANDING_LIGHTS_ON"): landing.set(1); return true;
    case cockpitEvent("LANDING_LIGHTS_OFF"): landing.set(0); return true;
    case cockpitEvent("LANDING_LIGHTS_SET"): landing.set(setData); return true;
    case cockpitEvent("TOGGLE_BEACON_LIGHTS"):
      toggleUnlessPassed(cockpit.variable("BeaconLightSwitch"), event, connection);
      return true;
    case cockpitEvent("TOGGLE_NAV_LIGHTS"):
      toggleUnlessPassed(navigationLight, event, connection);
      return true;
    case cockpitEvent("PANEL_LIGHTS_TOGGLE"): cycleCabinAndLogoLights(); return true;
    case cockpitEvent("PITOT_HEAT_TOGGLE"):
      toggleUnlessPassed(pitotHeat, event, connection);
      return true;
    case cockpitEvent("PITOT_HEAT_ON"):
      if (!passedToHost(event, connection)) pitotHeat.set(1);
      return true;
    case cockpitEvent("PITOT_HEAT_OFF"):
      if (!passedToHost(event, connection)) pitotHeat.set(0);
      return true;
    case cockpitEvent("PITOT_HEAT_SET"): pitotHeat.set(setData); return true;
    // Anti-ice is matched by its host event rather than from the cockpit table. It flips
    // carburettor heat between 0 and 100.
    case hostEvent("ANTI_ICE_TOGGLE"): {
      NamedVariable& carbHeat = cockpit.variable("Eng1_CarbHeatSwitch");
      carbHeat.set(switched(carbHeat.get()) * 100);
      return true;
    }
    default: return false;
  }
}

}  // namespace events
