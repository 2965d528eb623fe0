#include "events/events_lumeth.h"

#include <cstdint>
#include <cstdlib>

#include "events/host_event_map.h"
#include "events/single_lever_mixture.h"
#include "events/towed_flight_controls.h"

namespace events {

namespace {

// Under the control lock, elevator and aileron axis values of this size are
// dropped; small deflections still pass.
constexpr std::int64_t kLockedDeflection = 2000;
// The elevator input the lock holds, per unit of "ControlLock2".
constexpr double kLockElevator = 95;

// The elevator and aileron axes under the control lock "ControlLock2", which
// also holds the elevator at 95 times its value.
bool onLockedAxisEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  const EventId id = event.uEventID;
  if (id != kAxisElevatorSet && id != kAxisAileronsSet) return false;
  const std::int32_t data = eventData(event);
  const double lock = cockpit.variable("ControlLock2").get();
  ControlInputs& inputs = cockpit.controls.inputs;
  const bool elevator = id == kAxisElevatorSet;
  if (towing(cockpit)) {
    if (elevator) {
      inputs.elevator = kLockElevator * lock;
      steerTow(cockpit.variable("TowFBposition"), stickPercent(data));
    } else {
      inputs.aileron = 0;
      steerTow(cockpit.variable("TowLRposition"), stickPercent(data));
    }
    return true;
  }
  if (lock >= 0.5 && std::llabs(std::int64_t{data}) >= kLockedDeflection) return true;
  if (elevator) {
    inputs.elevator = stickPercent(data) + kLockElevator * lock;
  } else {
    inputs.aileron = stickPercent(data);
  }
  return true;
}

}  // namespace

MorvathStyleCockpit EventsLumeth::cockpit() {
  LumethState& own = state().lumeth;
  return {variables(), own.controls, own.cockpit.autopilot, axisTable_};
}

bool EventsLumeth::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever")) ||
         EventsPlane::onMixtureEvent(event, connection);
}

bool EventsLumeth::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathStyleCockpit flown = cockpit();
  // The host sets and releases its parking brake itself; the base's brake
  // handling stays out of it in this cockpit.
  if (event.uEventID == hostEvent("PARKING_BRAKES")) return true;
  return onLockedAxisEvent(flown, event) || onTowedFlightControlEvent(flown, event) ||
         onFlapEvent(flown, event) ||
         onLightEvent(flown, state().lumeth.cockpit.navInstrLightSwitch, event, connection) ||
         onEngineEvent(flown, event, connection) || EventsPlane::onControlEvent(event, connection);
}

bool EventsLumeth::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  MorvathStyleCockpit flown = cockpit();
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
  updateTowedFlightControls(flown, {elevatorWatch_, aileronWatch_, rudderWatch_},
                            state().connectionRestarted, connection);
  EventsPlane::update(connection);
}

}  // namespace events
