// The base class's registration of the host events.
#include "events/events_plane.h"

namespace events {

bool EventsPlane::registerEvents(HANDLE) { return true; }

}  // namespace events
