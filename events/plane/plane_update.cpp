// The base class's per-frame update: pushes to the host what the handlers
// and the aircraft script decided since the last frame.
#include <cmath>

#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

// Host key events without a client mapping.
constexpr std::uint32_t kElevatorTrimSet = 65706;
constexpr std::uint32_t kAileronTrimLeft = 66276;
constexpr std::uint32_t kAileronTrimRight = 66277;
#if QEV_HOST_32BIT
constexpr EventId kFreezeAttitudeSet = 66835;
#endif

// A held elevator trim key moves the trim by this many of the host's 16384
// steps each frame.
constexpr double kTrimSteps = 16384;
constexpr double kTrimStepPerFrame = 50;

// A percentage as the host's axis value: 0 gives -16383, 100 gives 16385
// (sent as its event datum).
double axisValue(double percent) { return percent * 327.68 - 16383; }

// Takes the watched value when it moved by more than its threshold since it
// was last sent; a NaN never counts as a move.
bool takeChange(WatchedVariable& watch, double& value) {
  value = watch.variable->get();
  if (!(std::fabs(value - watch.lastSent) > watch.minChange)) return false;
  watch.lastSent = value;
  return true;
}

void moveElevatorTrim(const ControlState& state) {
  if (state.elevatorTrimUpHeld) {
    const double trim = state.elevatorTrimIndicator.get();
    keyEventWithValue(kElevatorTrimSet, trim * kTrimSteps + kTrimStepPerFrame);
  }
  if (state.elevatorTrimDownHeld) {
    const double trim = state.elevatorTrimIndicator.get();
    keyEventWithValue(kElevatorTrimSet, trim * kTrimSteps - kTrimStepPerFrame);
  }
}

// The brake positions follow the key ramps, less on the side the rudder
// turns away from.
void writeBrakePositions(CommonVariables& variables, const BrakeKeyState& left,
                         const BrakeKeyState& right, double rudder) {
  if (left.level >= 0) {
    named(variables, "BrakeLPosition").set(left.level * (rudder > 0 ? 1 - rudder : 1));
  }
  if (right.level >= 0) {
    named(variables, "BrakeRPosition").set(right.level * (rudder < 0 ? 1 + rudder : 1));
  }
}

void sendFreeze(HANDLE connection, ControlState& state, CommonVariables& variables) {
  const bool frozen = named(variables, "AircraftFreeze").get() > 0.5;
  if (frozen != state.lastFreezeState) {
    transmitToHost(connection, kFreezeLatitudeLongitudeSet, frozen);
    transmitToHost(connection, kFreezeAltitudeSet, frozen);
#if QEV_HOST_32BIT
    transmitToHost(connection, kFreezeAttitudeSet, frozen);
#endif
  }
  state.lastFreezeState = frozen;
}

void moveAileronTrim(const ControlState& state) {
  if (state.aileronTrimLeftHeld) keyEvent(kAileronTrimLeft, 0);
  if (state.aileronTrimRightHeld) keyEvent(kAileronTrimRight, 0);
}

}  // namespace

double EventsPlane::rudderPosition() {
  if (!rudderLookedUp_) {
    rudder_.lookup("RUDDER POSITION", "Percent over 100", 0);
    rudderLookedUp_ = true;
  }
  return rudder_.get();
}

void EventsPlane::update(HANDLE connection) {
  CommonVariables& vars = variables();
  moveElevatorTrim(state());

  double value = 0;
  if (takeChange(throttleWatch_, value)) {
    transmitValueToHost(connection, hostEvent("AXIS_THROTTLE1_SET"), axisValue(value));
#if !QEV_HOST_32BIT
    transmitValueToHost(connection, hostEvent("AXIS_THROTTLE2_SET"),
                        axisValue(named(vars, "Throttle2Value").get()));
#endif
  }
  if (takeChange(rpmWatch_, value)) {
    transmitValueToHost(connection, hostEvent("AXIS_PROPELLER1_SET"), axisValue(value));
#if !QEV_HOST_32BIT
    transmitValueToHost(connection, hostEvent("AXIS_PROPELLER2_SET"),
                        axisValue(named(vars, "RPM2Value").get()));
#endif
  }

  stepBrakeRamp(leftBrake_);
  stepBrakeRamp(rightBrake_);
  if (!parkingBrakeSet(vars)) {
    writeBrakePositions(vars, leftBrake_, rightBrake_, rudderPosition());
    if (takeChange(brakeLeftWatch_, value)) {
      transmitValueToHost(connection, hostEvent("AXIS_LEFT_BRAKE_SET"), axisValue(value));
    }
    if (takeChange(brakeRightWatch_, value)) {
      transmitValueToHost(connection, hostEvent("AXIS_RIGHT_BRAKE_SET"), axisValue(value));
    }
  }

  sendFreeze(connection, state(), vars);

  // A NaN detent counts as changed, on either side.
  const double detent = named(vars, "ThrottleDetentPosition").get();
  if (!(detent == state().lastDetentPosition)) {
    state().lastDetentPosition = detent;
    named(vars, "Throttle1Position").set(mapThrottleLever(-1));
  }

  moveAileronTrim(state());
}

}  // namespace events
