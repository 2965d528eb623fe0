// Towing, where a family models it: the tow is on while the magnitude of
// "Tow" is above 0.5, chosen afresh at each event and each frame. The tow
// outputs "TowFBposition" and "TowLRposition" steer the tug, -100 to 100.
#pragma once

#include "events/plane/events_context.h"
#include "events/plane/family_state.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

bool towing(CommonVariables& variables);

// Who sets the tow outputs while the tow is on.
enum class TowOutputs {
  kFromControls,  // the elevator and aileron inputs steer the tow
  kFromTow,       // the whole part of "Tow" picks the tug's direction
};

// Every frame: "Towing" once when a tow starts (not in the frame of a
// connection restart, when the text would be lost), "Towing OFF" once when it
// ends, and the tow outputs back to 0 on every frame without a tow.
void updateTowing(CommonVariables& variables, FlightControls& controls, bool connectionRestarted,
                  HANDLE connection, TowOutputs outputs);

}  // namespace events
