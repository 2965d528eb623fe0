/*
 * Drives the Pellam through the shared high-wing cockpit handlers, adding its own fuel selector
 * states, electric trim keys and an elevator trim axis that the autopilot locks out. Each handler
 * tries the Pellam's own cases, then the high-wing ones, then EventsPlane. update runs the flight
 * controls, then the tow, then the base.
 */
#include "events/families/events_pellam.h"

#include <cstdint>

#include "events/families/single_lever_mixture.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"

namespace events {

HighWingCockpit EventsPellam::cockpit() {
  PellamState& pellam = state().pellam;
  // The autopilot master lookup runs once per state: the flag lives in state().pellam, so every
  // later cockpit reuses the variable already looked up.
  if (!pellam.autopilotMasterFound) {
    pellam.autopilotMaster.lookup("AUTOPILOT MASTER", "bool", 0);
    pellam.autopilotMasterFound = true;
  }
  return HighWingCockpit{variables(), pellam.controls,        panel_,
                         axisTable_,  pellam.autopilotMaster, state().shownTrimSwitch};
}

bool EventsPellam::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever"));
}

bool EventsPellam::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  switch (event.uEventID) {
    // The selector positions are matched before the cockpit is built, so fuel selector events
    // never trigger the autopilot lookup.
    case kFuelSelectorLeft: variable("FSelPellamState").set(0); return true;
    case kFuelSelectorAll: variable("FSelPellamState").set(1); return true;
    case kFuelSelectorRight: variable("FSelPellamState").set(2); return true;
    default: break;
  }
  HighWingCockpit here = cockpit();
  if (onHighWingControlEvent(here, event, connection)) return true;
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsPellam::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  HighWingCockpit here = cockpit();
  // The electric trim runs through the base's held trim keys.
  switch (event.uEventID) {
    // After a trim key or its release the switch breaks out to the base handler, which sees the
    // event as well.
    case customKey("Trim_Up"): pressElectricTrim(here, 2); break;
    case customKey("Trim_Down"): pressElectricTrim(here, 0); break;
    case customKeyRelease("Trim_Up"):
    case customKeyRelease("Trim_Down"): releaseElectricTrim(here); break;
    default:
      if (onHighWingCustomKeyEvent(here, event)) return true;
      break;
  }
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsPellam::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  HighWingCockpit here = cockpit();
  if (event.uEventID == customAxis("Elevator_Trim")) {
    // The trim wheel is the autopilot's while it flies.
    if (!here.autopilotOn()) {
      // Integer division halves the axis and truncates toward zero: 20001 becomes 10000, and an
      // inverted table entry sends -10000.
      std::int32_t trim = eventData(event) / 2;
      if (findAxisEntryById(axisTable_, static_cast<std::int32_t>(event.uEventID)).inverted) {
        trim = -trim;
      }
      transmitToHost(connection, hostEvent("AXIS_ELEV_TRIM_SET"), trim);
    }
    // Consumed even while the autopilot flies, so neither the high-wing handlers nor the base move
    // the trim.
    return true;
  }
  if (onHighWingCustomAxisEvent(here, event)) return true;
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsPellam::registerEvents(HANDLE connection) {
  panel_.registerAll();
  mapHighWingEvents(connection);
  return EventsPlane::registerEvents(connection);
}

void EventsPellam::update(HANDLE connection) {
  HighWingCockpit here = cockpit();
  updateHighWingFlight(here, {elevatorWatch_, aileronWatch_, rudderWatch_}, connection);
  updateHighWingTowing(here, state().connectionRestarted, connection);
  EventsPlane::update(connection);
}

}  // namespace events
