/*
 * Runs the Morvath cockpit handlers on Fennic's own state. Each handler builds a fresh
 * MorvathCockpit view over the variables, the controls and cockpit records in state().fennic, and
 * the axis table, then tries the Morvath handler before the base one. Mixture events go to the
 * single-lever handler on Eng1_MixtureManualLever. Registration sets up the cockpit before the
 * base events, and update runs the Morvath-style flight step on the shared part before the base
 * update.
 */
#include "events/families/events_fennic.h"

#include "events/families/morvath_style.h"
#include "events/families/single_lever_mixture.h"

namespace events {

MorvathCockpit EventsFennic::cockpit() {
  FennicState& own = state().fennic;
  // The inner braces build the shared part, which update later reaches as flown.shared.
  return {{variables(), own.controls, own.cockpit.autopilot, axisTable_}, own.cockpit};
}

bool EventsFennic::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever")) ||
         EventsPlane::onMixtureEvent(event, connection);
}

bool EventsFennic::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathControlEvent(flown, event, connection) ||
         EventsPlane::onControlEvent(event, connection);
}

bool EventsFennic::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathCustomKey(flown, event) || EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsFennic::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathCockpit flown = cockpit();
  return onMorvathCustomAxis(flown, event) || EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsFennic::registerEvents(HANDLE connection) {
  registerMorvathCockpit(state().fennic.cockpit, connection);
  return EventsPlane::registerEvents(connection);
}

void EventsFennic::update(HANDLE connection) {
  MorvathCockpit flown = cockpit();
  // The step takes the elevator, aileron and rudder watches, along with the connection-restarted
  // flag.
  updateMorvathStyleFlight(flown.shared, {elevatorWatch_, aileronWatch_, rudderWatch_},
                           state().connectionRestarted, connection);
  EventsPlane::update(connection);
}

}  // namespace events
