// The base class's per-frame update.
#include "events/events_plane.h"

namespace events {

void EventsPlane::update(HANDLE) {}

}  // namespace events
