// Wheel brakes of the aircraft whose parking brake is a lever in the cockpit
// ("ParkingBrakeLeverDrag"): while the lever is pulled, neither the brake keys
// nor the brake axes release the parking brake, and the axes do not brake.
#pragma once

#include "events/plane/events_plane.h"

namespace events {

// Handles "BRAKES", "BRAKES_LEFT", "BRAKES_RIGHT" and the two brake axes;
// false for every other id.
bool onParkingBrakeLeverBrakes(const SIMCONNECT_RECV_EVENT& event, HANDLE connection,
                               BrakeKeyState& left, BrakeKeyState& right,
                               CommonVariables& variables);

}  // namespace events
