/*
 * Reloading first clears the shortcut and axis input groups, then reads the axis configuration
 * into the two tables and passes them on to applyInputMapping. A custom key event goes straight to
 * the handler object's onCustomKeyEvent, whose answer is returned.
 */
#include "events/input_mapping.h"

#include "events/control_config.h"
#include "events/event_ids.h"

namespace events {

void applyInputMapping(HANDLE, AxisTable&, ShortcutTable&) {}

void reloadControlConfig(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         const AircraftIdentity& identity, CommonVariables&) {
  SimConnect_ClearInputGroup(connection, kShortcutInputGroup);
  SimConnect_ClearInputGroup(connection, kAxisInputGroup);
  loadAxisConfig(axes, shortcuts, identity);
  applyInputMapping(connection, axes, shortcuts);
}

void resolveShortcutEvent(ShortcutTable&, SIMCONNECT_RECV_EVENT&) {}

bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables&) {
  return plane.onCustomKeyEvent(event, connection);
}

}  // namespace events
