// The Pellam family's control events: the single-engine high-wing trainer
// with its autopilot unit, control lock and tow.
#pragma once

#include "events/families/high_wing_cockpit.h"
#include "events/plane/events_plane.h"

namespace events {

class EventsPellam : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  HighWingCockpit cockpit();

  AutopilotPanel panel_;
};

}  // namespace events
