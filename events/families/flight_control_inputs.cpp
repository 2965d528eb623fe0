/*
 * Turns the host's rudder, elevator and aileron axis and key events into the family's
 * ControlInputs, each kept within -100 to 100. When the rules allow it and the aircraft is towing,
 * the elevator and aileron events go to the tow's fore-aft and sideways outputs instead.
 * onFlightControlInput picks the handler by event id. Elevator and aileron axes go through
 * onStickAxis, which also applies the "ControlLock2" bias and drop. Their keys go through
 * onStickKey, and the rudder is written directly. An id it does not know returns false, so the
 * caller can try its next handler.
 */
#include "events/families/flight_control_inputs.h"

#include <cstdint>
#include <cstdlib>

#include "events/families/towing.h"
#include "events/input/host_event_map.h"
#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// A flight-control key moves its input, or the tow, by 5 % toward its side.
constexpr double kKeyStep = 5;
// The bound on both sides for the inputs and for the tow outputs.
constexpr double kFullDeflection = 100;
// Under the lock, axis values this large are a push against it.
constexpr std::int64_t kLockedDeflection = 2000;
// The elevator the lock holds, per unit of "ControlLock2".
constexpr double kLockedElevator = 95;

void steerTow(NamedVariable& towOutput, double percent) {
  towOutput.set(within(percent, -kFullDeflection, kFullDeflection, NanTo::kHighest));
}

// A positive step moves up through stepUp; a negative one moves down through stepDown by its
// magnitude. Both stay within -100 to 100.
void stepTow(NamedVariable& towOutput, double step) {
  towOutput.set(step > 0 ? stepUp(towOutput.get(), step, -kFullDeflection, kFullDeflection)
                         : stepDown(towOutput.get(), -step, -kFullDeflection, kFullDeflection));
}

// Clamps only on the side the step moves toward: 98 + 5 gives 100, while -100 + 5 gives -95 with
// no lower check.
void stepInput(double& input, double step) {
  input =
      step > 0 ? atMost(input + step, kFullDeflection) : atLeast(input + step, -kFullDeflection);
}

// An elevator or aileron axis: the tow while towing, else the input unless
// the lock holds it.
void onStickAxis(CommonVariables& variables, ControlInputs& inputs, bool elevator,
                 std::int32_t data, FlightInputRules rules) {
  // The lock is read only under the lock rule; otherwise it is 0.
  const double lock = rules.controlLock ? named(variables, "ControlLock2").get() : 0;
  double& input = elevator ? inputs.elevator : inputs.aileron;
  const double stick = stickPercent(data);
  // While towing, the stick drives the tow and the input is pinned. The elevator is pinned to the
  // lock's bias (lock 1 gives 95) and the aileron to 0.
  if (rules.steersTow && towing(variables)) {
    input = elevator && rules.controlLock ? kLockedElevator * lock : 0;
    steerTow(elevator ? named(variables, "TowFBposition") : named(variables, "TowLRposition"),
             stick);
    return;
  }
  // The datum is widened to 64 bits before llabs, so the most negative 32-bit value still has a
  // magnitude. A dropped value leaves the previous input in place.
  if (rules.controlLock && lock >= 0.5 && std::llabs(std::int64_t{data}) >= kLockedDeflection)
    return;
  // Stick 10 with lock 1 gives 105; the sum is not clamped here.
  input = elevator && rules.controlLock ? stick + kLockedElevator * lock : stick;
}

// An elevator or aileron key: the tow while towing, else the input.
void onStickKey(CommonVariables& variables, double& input, NamedVariable& towOutput, double step,
                FlightInputRules rules) {
  if (rules.steersTow && towing(variables)) {
    stepTow(towOutput, step);
  } else {
    stepInput(input, step);
  }
}

}  // namespace

bool onFlightControlInput(CommonVariables& variables, ControlInputs& inputs,
                          const SIMCONNECT_RECV_EVENT& event, FlightInputRules rules) {
  NamedVariable& towForeAft = named(variables, "TowFBposition");
  NamedVariable& towSideways = named(variables, "TowLRposition");
  switch (event.uEventID) {
    // The rudder axis ignores both towing and the lock.
    case kAxisRudderSet: inputs.rudder = stickPercent(eventData(event)); return true;
    case kAxisElevatorSet:
      onStickAxis(variables, inputs, true, eventData(event), rules);
      return true;
    case kAxisAileronsSet:
      onStickAxis(variables, inputs, false, eventData(event), rules);
      return true;
    case hostEvent("ELEV_DOWN"):
      onStickKey(variables, inputs.elevator, towForeAft, kKeyStep, rules);
      return true;
    case hostEvent("ELEV_UP"):
      onStickKey(variables, inputs.elevator, towForeAft, -kKeyStep, rules);
      return true;
    case hostEvent("AILERONS_LEFT"):
      onStickKey(variables, inputs.aileron, towSideways, kKeyStep, rules);
      return true;
    case hostEvent("AILERONS_RIGHT"):
      onStickKey(variables, inputs.aileron, towSideways, -kKeyStep, rules);
      return true;
    // Left is the positive direction for the rudder keys, as for the aileron keys; for the
    // elevator, ELEV_DOWN is positive.
    case hostEvent("RUDDER_LEFT"): stepInput(inputs.rudder, kKeyStep); return true;
    case hostEvent("RUDDER_RIGHT"): stepInput(inputs.rudder, -kKeyStep); return true;
    // Centres the rudder and aileron only; the elevator keeps its value.
    case hostEvent("CENTER_AILER_RUDDER"):
      inputs.rudder = 0;
      inputs.aileron = 0;
      return true;
    case hostEvent("RUDDER_CENTER"): inputs.rudder = 0; return true;
    default: return false;
  }
}

}  // namespace events
