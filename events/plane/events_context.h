// What a handler object is handed when it is made: the module's records of
// the common named variables, the aircraft's identity, and the control
// events' module-wide values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "events/plane/control_state.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

struct EventsContext {
  CommonVariables& variables;
  const AircraftIdentity& identity;
  ControlState& state;
};

// A common named variable, named as the table spells it; checked while
// compiling, so a misspelt name does not build.
struct CommonName {
  template <std::size_t N>
  consteval CommonName(const char (&name)[N])
      : index(commonVariableIndex(std::string_view(name, N - 1))) {}
  std::size_t index;
};

// The event's data as the host means it: a signed 32-bit value (axis events
// carry -16383 to 16383, set events 0 to 16383).
inline std::int32_t eventData(const SIMCONNECT_RECV_EVENT& event) {
  return static_cast<std::int32_t>(event.dwData);
}

}  // namespace events
