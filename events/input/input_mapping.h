// The custom controls bound to the host's input system through the "events"
// connection, and the custom key events prepared for the handler object.
//
// Input group 0 holds the shortcuts, group 1 the custom axes and group 2 the
// key that switches the shortcuts off and on. "ShortcutsDisabled" is 1 while
// group 0 is kept empty and 0 while it holds the shortcuts. Every binding
// binds all three groups in full, and each sets the variable to 0: the
// reload and the toggle key here, and the events gauge for a new connection.
#pragma once

#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "events/input/custom_tables.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// Maps every custom id and binds every configured axis and key to its input
// group, then switches the three groups on. It adds to what the groups hold.
void applyInputMapping(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts);

// Says the shortcut keys are on: "ShortcutsDisabled" := 0.
void noteShortcutsOn(CommonVariables& variables);

// The reload of the control configuration: empties the three input groups,
// reads the family's file again (a file that cannot be opened keeps the
// current assignments), binds every input again and says the shortcuts are on.
void reloadControlConfig(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         const AircraftIdentity& identity, CommonVariables& variables);

// Counts the presses of a joystick row in pairs: every second arrival of its
// down id becomes its up id, or kNoSecondEvent for a row without one (on a
// newer host a row with an up id keeps its down id; the 32-bit build rewrites
// nothing on a newer host).
void resolveShortcutEvent(ShortcutTable& shortcuts, SIMCONNECT_RECV_EVENT& event);

// The toggle key: switches the shortcuts off (group 0 emptied,
// "ShortcutsDisabled" := 1) when "ShortcutsDisabled" is exactly 0, else on
// (every input bound again, "ShortcutsDisabled" := 0), with a text line.
void toggleShortcuts(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                     CommonVariables& variables);

}  // namespace events
