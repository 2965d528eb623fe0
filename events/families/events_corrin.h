// The Corrin family's control events: the fighter's throttle gate, a
// two-position mixture lever whose rich end is 0, propeller keys that run the
// other way on the first mark, and its cockpit as custom keys and axes.
#pragma once

#include "events/plane/events_plane.h"

namespace events {

// The propeller key of the opposite direction (low pitch for high, increase
// for decrease, each for the same engines); any other id is returned as it is.
EventId swapPropellerDirection(EventId id);

class EventsCorrin : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  double mapThrottleLever(double lever) override;
  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onPropellerEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
};

}  // namespace events
