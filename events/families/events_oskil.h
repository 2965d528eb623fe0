// The Oskil family's control events: the trainer has the Ghellan cockpit with
// one mixture lever, and maps the magneto events itself.
#pragma once

#include "events/families/ghellan_style.h"
#include "events/plane/events_plane.h"

namespace events {

class EventsOskil : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  GhellanStyleCockpit cockpit();

  CockpitVariables cockpit_;
};

}  // namespace events
