// Throttle and propeller lever handlers of the base class.
#include "events/events_plane.h"

namespace events {

bool EventsPlane::onThrottleEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }
bool EventsPlane::onPropellerEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }

}  // namespace events
