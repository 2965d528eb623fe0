// The custom controls bound to the host's input system through the "events"
// connection, and the custom key events prepared for the handler object.
//
// Input group 0 holds the shortcuts, group 1 the custom axes and group 2 the
// key that switches the shortcuts off and on. "ShortcutsDisabled" is 1 while
// group 0 is kept empty and 0 while it holds the shortcuts; every function
// here that binds inputs leaves the two in agreement.
#pragma once

#include "events/custom_tables.h"
#include "events/events_plane.h"
#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// Maps every custom id and binds every configured axis and key to its input
// group, then switches the three groups on. It adds to what the groups hold.
void applyInputMapping(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts);

// The binding of a new connection: applyInputMapping, then group 0 is emptied
// again while "ShortcutsDisabled" is not 0, so that a restart keeps the
// pilot's choice; the variable is then set to exactly 1 or 0.
void bindInputsOnConnect(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         CommonVariables& variables);

// The reload of the control configuration: empties the three input groups,
// reads the family's file again (a file that cannot be opened keeps the
// current assignments) and binds the inputs again, keeping group 0 empty while
// the shortcuts are switched off.
void reloadControlConfig(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         const AircraftIdentity& identity, CommonVariables& variables);

// Counts the presses of a joystick row in pairs: every second arrival of its
// down id becomes its up id, or kNoSecondEvent for a row without one (on a
// newer host a row with an up id keeps its down id; the 32-bit build rewrites
// nothing on a newer host).
void resolveShortcutEvent(ShortcutTable& shortcuts, SIMCONNECT_RECV_EVENT& event);

// A custom key event from the dispatch: resolves it, switches the shortcuts
// off or on for the toggle key, and hands it to the handler object.
bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables& variables);

}  // namespace events
