// The cockpit's per-frame work: the control positions, the surface values
// sent back to the host, and the towing texts.
#include "events/families/high_wing_cockpit.h"
#include "events/families/towing.h"

namespace events {

void updateHighWingFlight(HighWingCockpit& cockpit, SurfaceWatches watches, HANDLE connection) {
  // The autopilot flies elevator and ailerons itself. A surface value no
  // 32-bit axis datum can carry is not sent.
  const SurfaceHold hold =
      cockpit.autopilotOn() ? SurfaceHold::kAutopilotFlies : SurfaceHold::kNone;
  updateFlightSurfaces(cockpit.variables, cockpit.controls.inputs, watches,
                       {LimitNan::kGivesMaximum, hold}, connection);
}

void updateHighWingTowing(HighWingCockpit& cockpit, bool connectionRestarted, HANDLE connection) {
  updateTowing(cockpit.variables, cockpit.controls, connectionRestarted, connection,
               TowOutputs::kFromControls);
}

}  // namespace events
