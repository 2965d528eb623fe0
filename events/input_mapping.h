// The custom controls bound to the host's input system through the "events"
// connection, and the custom key events prepared for the handler object.
#pragma once

#include "events/custom_tables.h"
#include "events/events_plane.h"
#include "host/aircraft_identity.h"
#include "host/common_variables.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// Maps every custom id and binds every configured axis and key to its input
// group, then switches the three groups on.
void applyInputMapping(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts);

// Unbinds the custom keys and axes (input groups 0 and 1; the toggle key's
// group stays), reads the control configuration file again and binds what it
// gives.
void reloadControlConfig(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         const AircraftIdentity& identity, CommonVariables& variables);

// Rewrites a joystick button's press into its release on every second
// arrival (on an older host or in the 64-bit build; see the table's newerHost).
void resolveShortcutEvent(ShortcutTable& shortcuts, SIMCONNECT_RECV_EVENT& event);

// A custom key event from the dispatch: resolves it, switches the shortcuts
// off or on for the toggle key, and hands it to the handler object.
bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables& variables);

}  // namespace events
