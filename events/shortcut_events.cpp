/*
 * Runs a custom key event through shortcut resolution and lets the toggle key switch the shortcuts
 * off or on. It then returns the handler object's answer for the event.
 */
#include "events/shortcut_events.h"

#include "events/input/event_ids.h"
#include "events/input/input_mapping.h"

namespace events {

bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables& variables) {
  resolveShortcutEvent(plane.shortcutTable(), event);
  if (event.uEventID == kToggleShortcutsEvent) {
    toggleShortcuts(connection, plane.axisTable(), plane.shortcutTable(), variables);
  }
  return plane.onCustomKeyEvent(event, connection);
}

}  // namespace events
