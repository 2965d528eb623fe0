// The custom key events of the "events" connection on their way from the
// dispatch to the handler object.
#pragma once

#include "bridge/common_variables.h"
#include "events/input/custom_tables.h"
#include "events/plane/events_plane.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// A custom key event from the dispatch: resolves it, switches the shortcuts
// off or on for the toggle key, and hands it to the handler object.
bool handleShortcutEvent(SIMCONNECT_RECV_EVENT event, EventsPlane& plane, HANDLE connection,
                         CommonVariables& variables);

}  // namespace events
