// The Morvath family's control events.
#pragma once

#include "events/families/morvath_cockpit.h"
#include "events/plane/events_plane.h"

namespace events {

#if !QEV_HOST_32BIT
class EventsMorvath : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  // The cockpit's handlers on this family's own module-level state.
  MorvathCockpit cockpit();
};
#endif

}  // namespace events
