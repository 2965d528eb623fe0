// The flight-control axes, which the control locks hold against large
// deflections, and the keys that step or centre the controls.
#include <cstdlib>

#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// A lock lets only small deflections through; a lock that reads NaN holds.
constexpr std::int64_t kLockedDeflection = 2000;

bool lockHolds(const NamedVariable& lock, std::int32_t data) {
  const bool locked = !(lock.get() < 0.5);
  return locked && std::llabs(static_cast<std::int64_t>(data)) >= kLockedDeflection;
}

// A control key moves its control by 5 percent, up to the stop.
constexpr double kKeyStep = 5;
void stepTowardsPlus(const NamedVariable& position) {
  position.set(atMost(position.get() + kKeyStep, 100));
}
void stepTowardsMinus(const NamedVariable& position) {
  position.set(atLeast(position.get() - kKeyStep, -100));
}

}  // namespace

bool handleFlightControlEvent(EventId id, std::int32_t data, HANDLE connection,
                              CommonVariables& variables) {
  const NamedVariable& rudder = named(variables, "RudderPosition");
  const NamedVariable& elevator = named(variables, "ElevatorPosition");
  const NamedVariable& aileron = named(variables, "AileronPosition");
  switch (id) {
    case kAxisRudderSet:
    case kAxisElevatorSet:
    case kAxisAileronsSet: {
      const NamedVariable& lock = id == kAxisAileronsSet ? named(variables, "ControlLock2")
                                                         : named(variables, "ControlLock1");
      if (lockHolds(lock, data)) return true;
      const NamedVariable& position =
          id == kAxisRudderSet ? rudder : (id == kAxisElevatorSet ? elevator : aileron);
      position.set(stickPercent(data));
      break;
    }
    case hostEvent("ELEV_DOWN"): stepTowardsPlus(elevator); break;
    case hostEvent("ELEV_UP"): stepTowardsMinus(elevator); break;
    case hostEvent("AILERONS_LEFT"): stepTowardsPlus(aileron); break;
    case hostEvent("AILERONS_RIGHT"): stepTowardsMinus(aileron); break;
    case hostEvent("RUDDER_LEFT"): stepTowardsPlus(rudder); break;
    case hostEvent("RUDDER_RIGHT"): stepTowardsMinus(rudder); break;
    case hostEvent("CENTER_AILER_RUDDER"):
      rudder.set(0);
      aileron.set(0);
      transmitToHost(connection, id, 0);
      return true;
    case hostEvent("RUDDER_CENTER"):
      rudder.set(0);
      transmitToHost(connection, id, 0);
      return true;
    default: return false;
  }
  transmitToHost(connection, id, data);
  return true;
}

}  // namespace events
