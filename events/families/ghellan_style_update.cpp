// The cockpit's per-frame work: the control positions, the surface values
// sent back to the host, and towing, whose value picks the tug's direction.
#include "events/families/flight_surfaces.h"
#include "events/families/ghellan_style.h"
#include "events/families/towing.h"

namespace events {

void updateGhellanStyle(GhellanStyleCockpit& cockpit, HANDLE connection) {
  // The surface values go below this connection's own group, so they do not
  // come back here.
  updateFlightSurfaces(cockpit.variables, cockpit.controls.inputs,
                       {cockpit.elevatorWatch, cockpit.aileronWatch, cockpit.rudderWatch},
                       {LimitNan::kGivesMaximum, SurfaceHold::kApDisableFlags}, connection);
  updateTowing(cockpit.variables, cockpit.controls, cockpit.connectionRestarted, connection,
               TowOutputs::kFromTow);
}

}  // namespace events
