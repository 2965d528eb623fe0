// The cockpit that the Morvath, Fennic and Lumeth families share: one manual
// mixture lever, flight controls that can steer a tow, a four-position flap
// lever, the light and pitot switches, and an autopilot on the yoke. The
// handlers here are written once for all three classes; each class hands in
// its own module-level state.
#pragma once

#include "events/families/flight_surfaces.h"
#include "events/plane/control_terms.h"
#include "events/plane/events_context.h"
#include "events/plane/family_state.h"
#include "events/plane/yoke_cockpit_variables.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// What the shared handlers work on.
struct MorvathStyleCockpit {
  CommonVariables& common;
  FlightControls& controls;
  YokeAutopilotVariables& autopilot;
  AxisTable& axes;

  NamedVariable& variable(CommonName name) { return common[name.index]; }
};

// A "bool" simulation variable of the user aircraft (index 1), looked up
// afresh at each use.
double aircraftBool(const char* name);

inline void toggle(NamedVariable& variable) { variable.set(toggled(variable.get())); }

// The flap events: positions 0 to 3.
bool onFlapEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
// The three-position gear lever, which always passes its middle position.
bool onGearEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
// Strobe, landing, beacon, navigation, cabin and logo lights, pitot and
// carburettor heat. The navigation light event toggles the cockpit's own
// navigation and instrument light variable.
bool onLightEvent(MorvathStyleCockpit& cockpit, NamedVariable& navigationLight,
                  const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
// Starter, fuel selector and avionics master.
bool onEngineEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                   HANDLE connection);

// The custom keys every one of these cockpits has: starter, magnetos,
// carburettor heat, red cabin light, autopilot switches, battery, generator.
bool onSharedCustomKey(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
// The custom flap lever, autopilot turn knob and EGT reference marker.
bool onSharedCustomAxis(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);

// Every frame: the control positions, unless an "ApDisable" flag keeps its
// surface, the surface values to the host, and the towing texts; the stick
// steers the tow.
void updateMorvathStyleFlight(MorvathStyleCockpit& cockpit, SurfaceWatches watches,
                              bool connectionRestarted, HANDLE connection);

// Maps the cockpit's own host events in notification group 0, before the
// base class maps the common ones.
void registerCockpitEvents(HANDLE connection);

}  // namespace events
