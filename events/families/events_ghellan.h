// The Ghellan family's control events: the twin's two manual mixture levers,
// and the cockpit it shares with the Oskil trainer.
#pragma once

#include "events/families/ghellan_style.h"
#include "events/plane/events_plane.h"

namespace events {

#if !QEV_HOST_32BIT
class EventsGhellan : public EventsPlane {
 public:
  using EventsPlane::EventsPlane;

  // The second engine's manual mixture lever, in percent; the aircraft's
  // panel and script use this name.
  static constexpr const char* kSecondMixtureLeverName = "Eng2_MixtureManualLever";

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) override;
  bool registerEvents(HANDLE connection) override;
  void update(HANDLE connection) override;

 private:
  GhellanStyleCockpit cockpit();

  CockpitVariables cockpit_;
  NamedVariable secondMixtureLever_;
};
#endif

}  // namespace events
