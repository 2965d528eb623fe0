// The Sarvik family's control events.
#pragma once

#include "events/events_plane.h"

namespace events {

// EventsSarvik takes the base constructors unchanged, and each of its six overrides hands the
// event or connection straight to the EventsPlane handler of the same name and returns that
// result.
class EventsSarvik : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;
};

}  // namespace events
