// The base class's handler of the single host events: it tries each topic in
// turn and reloads the control configuration on request.
#include "events/input/input_mapping.h"
#include "events/plane/base_handlers.h"

namespace events {

double readSimVar(const char* name, const char* units, std::int32_t index) {
  AircraftVariable variable;
  variable.lookup(name, units, index);
  return variable.get();
}

bool EventsPlane::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  const std::int32_t data = eventData(event);
  if (id == kReloadConfigEvent) {
    reloadControlConfig(connection, axisTable_, shortcutTable_, identity(), variables());
    return true;
  }
  return handleFlightControlEvent(id, data, connection, variables()) ||
         handleBrakeEvent(id, data, connection, variables(), leftBrake_, rightBrake_) ||
         handleSelectorEvent(id, variables()) ||
         handleSystemsEvent(id, data, connection, variables(), state());
}

}  // namespace events
