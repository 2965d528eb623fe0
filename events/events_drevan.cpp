/*
 * Handles the Drevan family's stick and rudder axes. Control events store each axis as a stick
 * percent in the shared control state, and every update clamps those inputs between the panel's
 * Min and Max variables, writes the surface positions and passes each surface's watch to
 * sendSurfaceIfMoved before the base update runs.
 */
#include "events/events_drevan.h"

#include "events/control_terms.h"
#include "events/flight_surfaces.h"
#include "events/two_position_gear.h"

namespace events {
namespace {

// The control lock pushes the stick this far forward instead of ignoring it.
constexpr double kLockedElevatorOffset = 95;

}  // namespace

// The three axis events are consumed here. Any other id goes first to the two-position gear
// handler and, when that declines, to the base class.
bool EventsDrevan::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  ControlInputs& inputs = state().drevan.inputs;
  const double stick = stickPercent(eventData(event));
  switch (event.uEventID) {
    case kAxisRudderSet: inputs.rudder = stick; return true;
    case kAxisElevatorSet:
      // The offset scales with ControlLock2's value: a centred stick with the lock at 1 gives 95,
      // which update then clamps to ElevatorMax.
      inputs.elevator = stick + kLockedElevatorOffset * variable("ControlLock2").get();
      return true;
    case kAxisAileronsSet: inputs.aileron = stick; return true;
    default:
      return onTwoPositionGear(event.uEventID, variables()) ||
             EventsPlane::onControlEvent(event, connection);
  }
}

void EventsDrevan::update(HANDLE connection) {
  const ControlInputs& inputs = state().drevan.inputs;
  variable("ElevatorPosition")
      .set(limited(inputs.elevator, variable("ElevatorMin").get(), variable("ElevatorMax").get()));
  variable("AileronPosition")
      .set(limited(inputs.aileron, variable("AileronMin").get(), variable("AileronMax").get()));
  variable("RudderPosition")
      .set(limited(inputs.rudder, variable("RudderMin").get(), variable("RudderMax").get()));
  sendSurfaceIfMoved(elevatorWatch_, kAxisElevatorSet, connection);
  sendSurfaceIfMoved(aileronWatch_, kAxisAileronsSet, connection);
  sendSurfaceIfMoved(rudderWatch_, kAxisRudderSet, connection);
  EventsPlane::update(connection);
}

}  // namespace events
