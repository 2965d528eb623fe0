// Control, custom key and custom axis handlers of the base class.
#include "events/events_plane.h"

namespace events {

bool EventsPlane::onControlEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }
bool EventsPlane::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }
bool EventsPlane::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }

}  // namespace events
