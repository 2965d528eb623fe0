// The Velloc family's control events: the fighter's throttle gate with its
// safety wire, a three-position mixture lever, the flight controls under the
// control locks (the rudder goes to the host from the family's own rudder
// value every frame), and its cockpit as custom keys and axes.
#pragma once

#include "events/plane/events_plane.h"

namespace events {

class EventsVelloc : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  double mapThrottleLever(double lever) override;
  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  // The rudder keys: one step towards the limit, never past it.
  void raiseRudderPosition(double limit, double step);
  void lowerRudderPosition(double limit, double step);
  bool onFlightControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  // The fuel selector's ring, turned one step either way.
  void turnFuelSelector(bool rightwards);
};

}  // namespace events
