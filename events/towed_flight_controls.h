// Flight controls that the family re-implements on its own named variables:
// the host's rudder, elevator and aileron axes and keys become the pilot's
// inputs, the update writes them as limited control positions and sends the
// aircraft's resulting surface values back to the host. While "Tow" is on,
// the elevator and aileron steer the tow instead.
#pragma once

#include "events/events_plane.h"
#include "events/morvath_style.h"

namespace events {

// Towing is on while the magnitude of "Tow" is above 0.5.
bool towing(MorvathStyleCockpit& cockpit);

// Steers the tow fore and aft or left and right, -100 to 100.
void steerTow(NamedVariable& towPosition, double percent);

// The axes and keys of the three controls.
bool onTowedFlightControlEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);

// The surface values the update sends back to the host.
struct SurfaceWatches {
  WatchedVariable& elevator;
  WatchedVariable& aileron;
  WatchedVariable& rudder;
};

// Every frame: the limited control positions, the surface values to the
// host, and the "Towing" and "Towing OFF" texts.
void updateTowedFlightControls(MorvathStyleCockpit& cockpit, SurfaceWatches watches,
                               bool connectionRestarted, HANDLE connection);

}  // namespace events
