// The Drevan family's control events.
#pragma once

#include "events/events_plane.h"

namespace events {

// Inherits the base constructors and overrides only the control, custom key and custom axis
// handlers and the frame update; every other event stays with the base class.
class EventsDrevan : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  void update(HANDLE connection) override;
};

}  // namespace events
