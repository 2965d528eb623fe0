// The Fennic family's control events: the Morvath cockpit, on inputs and
// records of its own.
#pragma once

#include "events/families/morvath_cockpit.h"
#include "events/plane/events_plane.h"

namespace events {

class EventsFennic : public EventsPlane {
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

}  // namespace events
