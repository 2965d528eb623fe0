/*
 * Routes the Morvath's host events to the Morvath cockpit's own handlers, each built fresh over
 * state().morvath, and passes anything they leave unconsumed on to EventsPlane. Registration and
 * update likewise do the family's part before the base's.
 */
#include "events/families/events_morvath.h"

#include "events/families/morvath_style.h"
#include "events/families/single_lever_mixture.h"

namespace events {

#if !QEV_HOST_32BIT
// Wraps the Morvath-style shared part, the same kind of bundle the Lumeth builds, together with
// the Morvath's own cockpit state.
MorvathCockpit EventsMorvath::cockpit() {
  MorvathState& own = state().morvath;
  return {{variables(), own.controls, own.cockpit.autopilot, axisTable_}, own.cockpit};
}

bool EventsMorvath::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever")) ||
         EventsPlane::onMixtureEvent(event, connection);
}

bool EventsMorvath::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathControlEvent(flown, event, connection) ||
         EventsPlane::onControlEvent(event, connection);
}

bool EventsMorvath::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathCustomKey(flown, event) || EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsMorvath::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathCustomAxis(flown, event) || EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsMorvath::registerEvents(HANDLE connection) {
  registerMorvathCockpit(state().morvath.cockpit, connection);
  return EventsPlane::registerEvents(connection);
}

void EventsMorvath::update(HANDLE connection) {
  MorvathCockpit flown = cockpit();
  // Only the shared part drives the flight update; the Morvath's own cockpit state does not enter
  // it.
  updateMorvathStyleFlight(flown.shared, {elevatorWatch_, aileronWatch_, rudderWatch_},
                           state().connectionRestarted, connection);
  EventsPlane::update(connection);
}
#endif

}  // namespace events
