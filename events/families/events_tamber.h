// The Tamber family's control events: a four-position mixture lever, the
// brakes with a parking-brake lever, three flap positions, the radiator lever,
// the drop tanks and radio signal selector, and its cockpit as custom keys
// with a fuel selector whose positions depend on the mark.
#pragma once

#include "events/plane/events_plane.h"

namespace events {

class EventsTamber : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;

 private:
  void turnFuelSelector(bool up);
};

}  // namespace events
