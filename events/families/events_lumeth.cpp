/*
 * Routes the Lumeth's host events through the shared Morvath-style handlers, built fresh for each
 * call over this family's slice of the module-level state. Each handler tries the family's own
 * cases first and falls back to EventsPlane only when none of them consumed the event.
 * registerEvents registers the cockpit variables before the cockpit events and then the base's,
 * and update runs the flight controls before the base's update.
 */
#include "events/families/events_lumeth.h"

#include "events/families/flight_control_inputs.h"
#include "events/families/single_lever_mixture.h"
#include "events/input/host_event_map.h"

namespace events {

// Built on every event, so each handler works on state().lumeth rather than on members of this
// class.
MorvathStyleCockpit EventsLumeth::cockpit() {
  LumethState& own = state().lumeth;
  return {variables(), own.controls, own.cockpit.autopilot, axisTable_};
}

bool EventsLumeth::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever")) ||
         EventsPlane::onMixtureEvent(event, connection);
}

bool EventsLumeth::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // The handlers run in order and the first to return true ends the chain, so for any event two of
  // them share, flight controls win over flaps, flaps over lights, and lights over engine.
  MorvathStyleCockpit flown = cockpit();
  // The host sets and releases its parking brake itself; the base's brake
  // handling stays out of it in this cockpit.
  if (event.uEventID == hostEvent("PARKING_BRAKES")) return true;
  // The control lock "ControlLock2" holds the stick, unlike the Morvath's.
  return onFlightControlInput(flown.common, flown.controls.inputs, event,
                              {.steersTow = true, .controlLock = true}) ||
         onFlapEvent(flown, event) ||
         onLightEvent(flown, state().lumeth.cockpit.navInstrLightSwitch, event, connection) ||
         onEngineEvent(flown, event, connection) || EventsPlane::onControlEvent(event, connection);
}

bool EventsLumeth::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathStyleCockpit flown = cockpit();
  // The white cockpit light key works the cabin light switch and never reaches the shared handlers
  // or the base.
  if (event.uEventID == customKey("White_Cockpit_Light")) {
    toggle(variable("CabinLightSwitch"));
    return true;
  }
  return onSharedCustomKey(flown, event) || EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsLumeth::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathStyleCockpit flown = cockpit();
  return onSharedCustomAxis(flown, event) || EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsLumeth::registerEvents(HANDLE connection) {
  registerCockpitVariables(state().lumeth.cockpit);
  registerCockpitEvents(connection);
  return EventsPlane::registerEvents(connection);
}

void EventsLumeth::update(HANDLE connection) {
  MorvathStyleCockpit flown = cockpit();
  updateMorvathStyleFlight(flown, {elevatorWatch_, aileronWatch_, rudderWatch_},
                           state().connectionRestarted, connection);
  EventsPlane::update(connection);
}

}  // namespace events
