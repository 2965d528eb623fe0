// The pilot's rudder, elevator and aileron inputs, for the families that
// re-implement the flight controls on their own state: the host's axes and
// keys move the inputs, and each frame the family writes them as limited
// control positions (flight_surfaces.h). The cockpits differ in what else the
// stick is bound up with, which the rules say.
#pragma once

#include "events/plane/events_context.h"
#include "events/plane/family_state.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

struct FlightInputRules {
  // While towing (towing.h), the elevator and aileron axes and keys steer the
  // tow outputs instead of the inputs.
  bool steersTow = false;
  // The control lock "ControlLock2": at 0.5 or more, elevator and aileron axis
  // values of magnitude 2000 or more are dropped while not towing; 95 times
  // its value is added to every elevator axis value, and is the whole
  // elevator input while towing.
  bool controlLock = false;
};

// The three axes, the six step keys and the two centring keys; false for any
// other id.
bool onFlightControlInput(CommonVariables& variables, ControlInputs& inputs,
                          const SIMCONNECT_RECV_EVENT& event, FlightInputRules rules);

}  // namespace events
