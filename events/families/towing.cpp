/*
 * Follows the "Tow" named variable on each call: the tow is on while its magnitude is above 0.5,
 * and the tug's two direction outputs follow it. A flag in the flight controls records whether the
 * start text has been shown. Because of that flag, each start and each end of a tow prints one
 * message.
 */
#include "events/families/towing.h"

#include <cmath>

#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

void showText(HANDLE connection, SIMCONNECT_TEXT_TYPE type, float seconds, const char* text,
              DWORD bytes) {
  // SimConnect_Text takes a non-const buffer. The byte count includes the terminating zero, as the
  // callers' sizeof of the literals does.
  SimConnect_Text(connection, type, seconds, kNoSecondEvent, bytes, const_cast<char*>(text));
}

// 1 pulls forward, 2 back, 3 and 4 to either side; any other value holds
// the aircraft.
void writeTowDirection(CommonVariables& variables, double tow) {
  NamedVariable& forwardBack = named(variables, "TowFBposition");
  NamedVariable& leftRight = named(variables, "TowLRposition");
  // Only the whole part decides: 1.9 truncates to 1 and pulls forward, while -1 holds the
  // aircraft.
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

}  // namespace

bool towing(CommonVariables& variables) { return std::fabs(named(variables, "Tow").get()) > 0.5; }

void updateTowing(CommonVariables& variables, FlightControls& controls, bool connectionRestarted,
                  HANDLE connection, TowOutputs outputs) {
  const double tow = named(variables, "Tow").get();
  bool& shown = controls.towingTextShown;
  if (std::fabs(tow) > 0.5) {
    // In a restart frame the text is skipped, yet shown is still set below, so that tow never
    // prints its start text.
    if (!shown && !connectionRestarted)
      showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 0.0f, "Towing", sizeof "Towing");
    // With kFromControls this function leaves both outputs untouched while the tow is on.
    if (outputs == TowOutputs::kFromTow) writeTowDirection(variables, tow);
    shown = true;
    return;
  }
  // The outputs are zeroed on every frame without a tow, not only on the frame where it ends.
  named(variables, "TowFBposition").set(0);
  named(variables, "TowLRposition").set(0);
  if (shown)
    showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_CYAN, 2.0f, "Towing OFF", sizeof "Towing OFF");
  shown = false;
}

}  // namespace events
