// The Drevan family's control events: the jet's flight-control axes are the
// pilot's inputs, written within the aircraft's limits as control positions
// every frame, with the resulting surface values sent back to the host; and a
// two-position gear lever with its pump. Its mixture events do nothing.
#pragma once

#include "events/plane/events_plane.h"

namespace events {

class EventsDrevan : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  void update(HANDLE connection) override;
};

}  // namespace events
