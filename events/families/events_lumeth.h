// The Lumeth family's control events: the Morvath-style cockpit with a
// control lock, no gear lever of its own and a plain instrument light switch.
#pragma once

#include "events/families/morvath_style.h"
#include "events/plane/events_plane.h"

namespace events {

class EventsLumeth : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  // The shared handlers on this family's own module-level state.
  MorvathStyleCockpit cockpit();
};

}  // namespace events
