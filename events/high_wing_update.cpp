// The cockpit's per-frame work: the control positions, the surface values
// sent back to the host, and the towing texts.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "events/control_terms.h"
#include "events/high_wing_cockpit.h"
#include "bridge/truncate.h"

namespace events {

namespace {

// lo when below it, else the smaller of hi and the value; the maximum is
// read first.
double limited(double value, NamedVariable& minimum, NamedVariable& maximum) {
  const double high = maximum.get();
  const double low = minimum.get();
  return low > value ? low : std::min(high, value);
}

// The script's surface value goes back to the host's flight model as the
// axis event, when it moved. A value no 32-bit axis datum can carry is not
// sent.
void sendSurface(WatchedVariable& watch, EventId axisEvent, HANDLE connection) {
  const double value = watch.variable->get();
  if (!(std::fabs(watch.lastSent - value) > watch.minChange)) return;
  watch.lastSent = value;
  const std::int32_t data = truncateToInt32(value * 163.83);
  if (data != kTruncateInvalid) transmitToHost(connection, axisEvent, data);
}

void showText(HANDLE connection, SIMCONNECT_TEXT_TYPE type, float seconds, char* text, DWORD size) {
  SimConnect_Text(connection, type, seconds, kNoSecondEvent, size, text);
}

}  // namespace

void updateFlightControls(HighWingCockpit& cockpit, SurfaceWatches watches, HANDLE connection) {
  const ControlInputs& inputs = cockpit.controls.inputs;
  // The autopilot flies elevator and ailerons itself.
  if (!cockpit.autopilotOn()) {
    cockpit.common("ElevatorPosition")
        .set(
            limited(inputs.elevator, cockpit.common("ElevatorMin"), cockpit.common("ElevatorMax")));
    cockpit.common("AileronPosition")
        .set(limited(inputs.aileron, cockpit.common("AileronMin"), cockpit.common("AileronMax")));
  }
  cockpit.common("RudderPosition")
      .set(limited(inputs.rudder, cockpit.common("RudderMin"), cockpit.common("RudderMax")));

  sendSurface(watches.elevator, kAxisElevatorSet, connection);
  sendSurface(watches.aileron, kAxisAileronsSet, connection);
  sendSurface(watches.rudder, kAxisRudderSet, connection);
}

void updateTowing(HighWingCockpit& cockpit, bool connectionRestarted, HANDLE connection) {
  bool& shown = cockpit.controls.towingTextShown;
  if (cockpit.towing()) {
    if (!shown && !connectionRestarted) {
      char text[] = "Towing";
      showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 0.0f, text, sizeof text);
    }
    shown = true;
    return;
  }
  cockpit.common("TowFBposition").set(0);
  cockpit.common("TowLRposition").set(0);
  if (shown) {
    char text[] = "Towing OFF";
    showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_CYAN, 2.0f, text, sizeof text);
  }
  shown = false;
}

}  // namespace events
