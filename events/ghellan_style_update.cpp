#include <algorithm>
#include <cmath>
#include <string>

#include "events/control_terms.h"
#include "events/ghellan_style.h"

namespace events {

namespace {

// The input held to the limits that other gauges set; a minimum above the
// maximum wins.
double limited(double input, NamedVariable& min, NamedVariable& max) {
  const double hi = max.get();
  const double lo = min.get();
  if (lo > input) return lo;
  return std::min(hi, input);
}

bool switchedOn(NamedVariable& variable) { return std::fabs(variable.get()) > 0.5; }

void writeControlPositions(GhellanStyleCockpit& cockpit) {
  const ControlInputs& inputs = cockpit.controls.inputs;
  // The autopilot drives a surface it has taken over; leave its position alone.
  if (!switchedOn(cockpit.common("ApDisableAileron"))) {
    cockpit.common("AileronPosition")
        .set(limited(inputs.aileron, cockpit.common("AileronMin"), cockpit.common("AileronMax")));
  }
  if (!switchedOn(cockpit.common("ApDisableElevator"))) {
    cockpit.common("ElevatorPosition")
        .set(
            limited(inputs.elevator, cockpit.common("ElevatorMin"), cockpit.common("ElevatorMax")));
  }
  cockpit.common("RudderPosition")
      .set(limited(inputs.rudder, cockpit.common("RudderMin"), cockpit.common("RudderMax")));
}

// The surface the aircraft computed goes to the host's flight model as its
// axis event. It is sent below this connection's own group, so it does not
// come back here.
void sendSurface(WatchedVariable& watch, EventId axisEvent, HANDLE connection) {
  const double value = watch.variable->get();
  if (!(std::fabs(watch.lastSent - value) > watch.minChange)) return;
  watch.lastSent = value;
  transmitToHost(connection, axisEvent, truncateToInt32(value * 163.83));
}

void showText(HANDLE connection, SIMCONNECT_TEXT_TYPE type, float seconds, std::string text) {
  SimConnect_Text(connection, type, seconds, kNoSecondEvent, static_cast<DWORD>(text.size() + 1),
                  text.data());
}

// "Tow" picks the direction the tug pulls: 1 forward, 2 back, 3 and 4 to
// either side; any other value holds the aircraft.
void writeTowDirection(GhellanStyleCockpit& cockpit, double tow) {
  NamedVariable& forwardBack = cockpit.common("TowFBposition");
  NamedVariable& leftRight = cockpit.common("TowLRposition");
  switch (truncateToInt32(tow)) {
    case 1:
      forwardBack.set(100);
      leftRight.set(0);
      break;
    case 2:
      forwardBack.set(-100);
      leftRight.set(0);
      break;
    case 3:
      leftRight.set(100);
      forwardBack.set(0);
      break;
    case 4:
      leftRight.set(-100);
      forwardBack.set(0);
      break;
    default:
      forwardBack.set(0);
      leftRight.set(0);
      break;
  }
}

// "Towing" once when a tow starts (not in the frame of a connection restart,
// when the text would be lost), "Towing OFF" once when it ends.
void updateTowing(GhellanStyleCockpit& cockpit, HANDLE connection) {
  const double tow = cockpit.common("Tow").get();
  bool& shown = cockpit.controls.towingTextShown;
  if (std::fabs(tow) > 0.5) {
    if (!shown && !cockpit.connectionRestarted) {
      showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 0.0f, "Towing");
    }
    writeTowDirection(cockpit, tow);
    shown = true;
    return;
  }
  cockpit.common("TowFBposition").set(0);
  cockpit.common("TowLRposition").set(0);
  if (shown) showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_CYAN, 2.0f, "Towing OFF");
  shown = false;
}

}  // namespace

void updateGhellanStyle(GhellanStyleCockpit& cockpit, HANDLE connection) {
  writeControlPositions(cockpit);
  sendSurface(cockpit.elevatorWatch, kAxisElevatorSet, connection);
  sendSurface(cockpit.aileronWatch, kAxisAileronsSet, connection);
  sendSurface(cockpit.rudderWatch, kAxisRudderSet, connection);
  updateTowing(cockpit, connection);
}

}  // namespace events
