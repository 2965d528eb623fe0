// The cockpit that the Pellam and Sarvik families share: flight controls
// with a control lock and towing, an autopilot unit driven by custom keys,
// four-position flaps, the starter on the magneto keys, and the yoke's
// disconnect and electric trim switches. Each family class hands these
// functions its own module-level state and autopilot master, and handles
// what differs (fuel selector, trim keys, cowl flaps) itself.
#pragma once

#include <cstdint>
#include <optional>

#include "bridge/named_variable.h"
#include "events/families/cockpit_host_events.h"
#include "events/families/flight_surfaces.h"
#include "events/plane/events_context.h"
#include "events/plane/events_plane.h"
#include "events/plane/family_state.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// Key event numbers the cockpit triggers.
inline constexpr std::uint32_t kAutopilotOffKey = 65791;
inline constexpr std::uint32_t kElevatorTrimSetKey = 65706;

// The autopilot unit's buttons and knobs and the yoke's switches, in the
// order they are registered.
struct AutopilotPanel {
  NamedVariable apButton;
  NamedVariable hdg;
  NamedVariable nav;
  NamedVariable apr;
  NamedVariable rev;
  NamedVariable alt;
  NamedVariable upButton;
  NamedVariable dnButton;
  NamedVariable arm;
  NamedVariable baroButton;
  NamedVariable outerKnob;
  NamedVariable innerKnob;
  NamedVariable elecTrimButton;  // 2 trim up held, 0 trim down held, 1 released
  NamedVariable yokeAutopilotButton;

  void registerAll();
};

// What the shared handlers work on.
struct HighWingCockpit {
  CommonVariables& variables;
  FlightControls& controls;
  AutopilotPanel& panel;
  AxisTable& axes;
  const AircraftVariable& autopilotMaster;
  // Kept while the electric trim switch shows a held key, so that letting go
  // of the held keys (ControlState) shows it released.
  std::optional<NamedVariable>& shownTrimSwitch;

  NamedVariable& common(CommonName name) { return variables[name.index]; }
  // Anything but exactly 0 is on.
  bool autopilotOn() const { return autopilotMaster.get() != 0; }
};

// The control events both families handle alike. Returns false for ids that
// are not among them, and for the elevator trim keys once the autopilot is
// switched off, so that the caller passes those on.
bool onHighWingControlEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                            HANDLE connection);
// The custom keys both families handle alike (all but the trim keys).
// Returns false for ids that are not among them.
bool onHighWingCustomKeyEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
// The flap lever and EGT reference axes; false for any other id.
bool onHighWingCustomAxisEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);

// A trim key's press switches the autopilot off; press and release set the
// electric trim switch.
void pressElectricTrim(HighWingCockpit& cockpit, double switchPosition);
void releaseElectricTrim(HighWingCockpit& cockpit);

// Maps the magneto, fuel selector and panel light events.
void mapHighWingEvents(HANDLE connection);

// The limited control positions from the inputs (elevator and aileron only
// while the autopilot is off), then the changed surface values to the host.
void updateHighWingFlight(HighWingCockpit& cockpit, SurfaceWatches watches, HANDLE connection);
// The towing texts and, without towing, the tow outputs back to 0; the stick
// steers the tow.
void updateHighWingTowing(HighWingCockpit& cockpit, bool connectionRestarted, HANDLE connection);

}  // namespace events
