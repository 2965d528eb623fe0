// The Sarvik family's control events: the Pellam's cockpit with cowl flaps,
// its own fuel selector states and trim keys that run the elevator trim
// themselves.
#pragma once

#include "events/families/high_wing_cockpit.h"
#include "events/plane/events_plane.h"

namespace events {

class EventsSarvik : public EventsPlane {
 public:
  explicit EventsSarvik(EventsContext context);

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  HighWingCockpit cockpit();
  void sendHeldTrim();

  AircraftVariable autopilotMaster_;
  AutopilotPanel panel_;
};

}  // namespace events
