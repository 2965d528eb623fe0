// The wheel brakes: keys start a ramp that the per-frame update runs, axes
// set the brake positions directly, and the parking brake holds both.
#include <algorithm>
#include <limits>

#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

constexpr EventId kParkingBrakes = hostEvent("PARKING_BRAKES");

// The parking brake event with data 0 releases a set parking brake.
void releaseParkingBrake(HANDLE connection, CommonVariables& variables) {
  if (parkingBrakeSet(variables)) transmitToHost(connection, kParkingBrakes, 0);
}

void setBothBrakes(CommonVariables& variables, double position) {
  named(variables, "BrakeLPosition").set(position);
  named(variables, "BrakeRPosition").set(position);
}

}  // namespace

void pressBrakeKey(BrakeKeyState& brake) {
  if (brake.axisDriven) return;
  brake.active = true;
  brake.framesSinceKey = 0;
}

void stepBrakeRamp(BrakeKeyState& brake) {
  // Rises by 5 to 100 while a key keeps the ramp active, falls by 5 to -5
  // once it times out, and rests there.
  if (brake.active) {
    if (brake.level < 100) brake.level += 5;
  } else if (brake.level >= 0) {
    brake.level -= 5;
  }
  // Keys repeat while held; 7 frames without one end the ramp.
  if (brake.framesSinceKey > 6) brake.active = false;
  if (brake.framesSinceKey < std::numeric_limits<std::int32_t>::max()) ++brake.framesSinceKey;
}

bool handleBrakeEvent(EventId id, std::int32_t data, HANDLE connection, CommonVariables& variables,
                      BrakeKeyState& left, BrakeKeyState& right) {
  switch (id) {
    case hostEvent("BRAKES"):
      pressBrakeKey(left);
      pressBrakeKey(right);
      releaseParkingBrake(connection, variables);
      return true;
    case hostEvent("BRAKES_LEFT"):
      pressBrakeKey(left);
      releaseParkingBrake(connection, variables);
      return true;
    case hostEvent("BRAKES_RIGHT"):
      pressBrakeKey(right);
      releaseParkingBrake(connection, variables);
      return true;
    case kParkingBrakes:
      setBothBrakes(variables, parkingBrakeSet(variables) ? 100 : 0);
      return true;
    case hostEvent("AXIS_LEFT_BRAKE_SET"):
    case hostEvent("AXIS_RIGHT_BRAKE_SET"): {
      // Either axis takes both brakes from the keys for good.
      left.axisDriven = true;
      right.axisDriven = true;
      if (parkingBrakeSet(variables)) {
        transmitToHost(connection, kParkingBrakes, 0);
        setBothBrakes(variables, 0);
      }
      const NamedVariable& brake = id == hostEvent("AXIS_LEFT_BRAKE_SET")
                                       ? named(variables, "BrakeLPosition")
                                       : named(variables, "BrakeRPosition");
      brake.set(std::min(100.0, axisPercent(data)));
      return true;
    }
    default: return false;
  }
}

}  // namespace events
