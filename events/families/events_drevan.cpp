#include "events/families/events_drevan.h"

#include "events/families/flight_surfaces.h"
#include "events/families/two_position_gear.h"
#include "events/plane/control_terms.h"

namespace events {
namespace {

// The control lock pushes the stick this far forward instead of ignoring it.
constexpr double kLockedElevatorOffset = 95;

}  // namespace

bool EventsDrevan::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  ControlInputs& inputs = state().drevan.inputs;
  const double stick = stickPercent(eventData(event));
  switch (event.uEventID) {
    case kAxisRudderSet: inputs.rudder = stick; return true;
    case kAxisElevatorSet:
      inputs.elevator = stick + kLockedElevatorOffset * variable("ControlLock2").get();
      return true;
    case kAxisAileronsSet: inputs.aileron = stick; return true;
    default:
      return onTwoPositionGear(event.uEventID, variables()) ||
             EventsPlane::onControlEvent(event, connection);
  }
}

void EventsDrevan::update(HANDLE connection) {
  // The limits hold on every frame, whatever the autopilot does.
  updateFlightSurfaces(variables(), state().drevan.inputs,
                       {elevatorWatch_, aileronWatch_, rudderWatch_},
                       {LimitNan::kGivesMaximum, SurfaceHold::kNone}, connection);
  EventsPlane::update(connection);
}

}  // namespace events
