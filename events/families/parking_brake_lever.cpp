/*
 * Routes the brake keys and the two brake axes of the aircraft whose parking brake is a cockpit
 * lever. A key marks its side as pressed unless an axis has taken the brakes over. An axis writes
 * its side's position only while the parking brake is off. Either kind sends the host's parking
 * brake toggle when the brake is set and "ParkingBrakeLeverDrag" is 0, so a pulled lever keeps the
 * brake set.
 */
#include "events/families/parking_brake_lever.h"

#include <algorithm>

#include "events/input/host_event_map.h"
#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"

namespace events {
namespace {

bool parkingBrakeSet(CommonVariables& variables) {
  return variables.parkingBrakeIndicator().get() != 0;
}

bool leverReleased(CommonVariables& variables) {
  return named(variables, "ParkingBrakeLeverDrag").get() == 0;
}

void pressKey(BrakeKeyState& brake) {
  // While an axis drives this side, a key press leaves the key state alone.
  if (brake.axisDriven) return;
  brake.active = true;
  brake.framesSinceKey = 0;
}

}  // namespace

bool onParkingBrakeLeverBrakes(const SIMCONNECT_RECV_EVENT& event, HANDLE connection,
                               BrakeKeyState& left, BrakeKeyState& right,
                               CommonVariables& variables) {
  const EventId id = event.uEventID;
  const bool keyLeft = id == hostEvent("BRAKES") || id == hostEvent("BRAKES_LEFT");
  const bool keyRight = id == hostEvent("BRAKES") || id == hostEvent("BRAKES_RIGHT");
  if (keyLeft || keyRight) {
    if (keyLeft) pressKey(left);
    if (keyRight) pressKey(right);
    // The host's toggle clears the set parking brake, but only once the lever reads 0.
    if (leverReleased(variables) && parkingBrakeSet(variables))
      transmitToHost(connection, hostEvent("PARKING_BRAKES"), 0);
    return true;
  }

  const bool axisLeft = id == hostEvent("AXIS_LEFT_BRAKE_SET");
  if (!axisLeft && id != hostEvent("AXIS_RIGHT_BRAKE_SET")) return false;
  // Any brake axis marks both sides axis-driven, so from here on the keys press neither side.
  left.axisDriven = true;
  right.axisDriven = true;
  if (!parkingBrakeSet(variables)) {
    NamedVariable& position =
        axisLeft ? named(variables, "BrakeLPosition") : named(variables, "BrakeRPosition");
    // Only the top is capped: an axis percent of 120 writes 100 to that side's position.
    position.set(std::min(100.0, axisPercent(eventData(event))));
  } else if (leverReleased(variables)) {
    transmitToHost(connection, hostEvent("PARKING_BRAKES"), 0);
    // Releasing through an axis zeroes both positions instead of taking this event's axis value.
    named(variables, "BrakeLPosition").set(0);
    named(variables, "BrakeRPosition").set(0);
  }
  return true;
}

}  // namespace events
