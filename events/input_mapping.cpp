#include "events/input_mapping.h"

namespace events {

void applyInputMapping(HANDLE, AxisTable&, ShortcutTable&) {}

void resolveShortcutEvent(ShortcutTable&, SIMCONNECT_RECV_EVENT&) {}

bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables&) {
  return plane.onCustomKeyEvent(event, connection);
}

}  // namespace events
