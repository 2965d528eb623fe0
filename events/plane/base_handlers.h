// The base class's control handlers, split by topic. Each takes what it
// works on, returns true when the id is one of its own and false otherwise,
// so the slot operation can try them in turn.
#pragma once

#include <cstdint>

#include "bridge/common_variables.h"
#include "events/plane/control_state.h"
#include "events/plane/events_context.h"
#include "events/plane/events_plane.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// A common named variable by the table's spelling, checked while compiling.
inline NamedVariable& named(CommonVariables& variables, CommonName name) {
  return variables[name.index];
}

// A simulation variable of the user aircraft, read now.
double readSimVar(const char* name, const char* units, std::int32_t index);

// The parking brake is set when its indicator reads anything but exactly 0.
inline bool parkingBrakeSet(CommonVariables& variables) {
  return variables.parkingBrakeIndicator().get() != 0;
}

// Flight-control axes under the control locks, and the control keys.
bool handleFlightControlEvent(EventId id, std::int32_t data, HANDLE connection,
                              CommonVariables& variables);

// Brake keys, brake axes and the parking brake.
bool handleBrakeEvent(EventId id, std::int32_t data, HANDLE connection, CommonVariables& variables,
                      BrakeKeyState& left, BrakeKeyState& right);

// The flaps and gear selectors.
bool handleSelectorEvent(EventId id, CommonVariables& variables);

// Engine, electrical and cabin switches, the trim axis, spoilers, voice
// capture and views.
bool handleSystemsEvent(EventId id, std::int32_t data, HANDLE connection,
                        CommonVariables& variables, ControlState& state);

// A brake key starts (or keeps up) the ramp of one brake, unless a brake axis
// has taken that brake over.
void pressBrakeKey(BrakeKeyState& brake);
// One frame of a brake's key ramp.
void stepBrakeRamp(BrakeKeyState& brake);

}  // namespace events
