/*
 * Turns the host's rudder, elevator and aileron axes and keys into pilot inputs stored in
 * cockpit.controls; while towing, the elevator and aileron steer the tow positions instead. The
 * event handler only changes inputs and tow positions. Each frame the update writes those inputs
 * to the position variables within their limits. It then sends the watched surface values to the
 * host and shows or clears the towing texts.
 */
#include "events/towed_flight_controls.h"

#include <cmath>

#include "events/bounded_steps.h"
#include "events/control_terms.h"
#include "events/host_event_map.h"

namespace events {

namespace {

// One key press moves an input or a tow position by 5. For example, from 98 ELEV_DOWN gives
// atMost(103, 100) = 100.
constexpr double kKeyStep = 5;

// lo when lo > value, else hi when hi < value, else the value: with the
// minimum above the maximum, only inputs below the minimum give it.
double limited(double value, NamedVariable& lowest, NamedVariable& highest) {
  // Both limits are read on each call, so a changed minimum or maximum applies from the next
  // update.
  const double hi = highest.get();
  const double lo = lowest.get();
  if (lo > value) return lo;
  if (hi < value) return hi;
  return value;
}

// A flag of -1 disables the surface just as 1 does. A NaN compares false, so the surface stays
// driven.
bool disabled(NamedVariable& apDisable) { return std::fabs(apDisable.get()) > 0.5; }

// Sends the watched surface value to the host when it moved by more than the
// watch's threshold; a NaN never counts as a move.
void sendSurface(WatchedVariable& watch, EventId axisEvent, HANDLE connection) {
  const double value = watch.variable->get();
  if (!(std::fabs(watch.lastSent - value) > watch.minChange)) return;
  // lastSent changes only when a value is sent, so small drifts add up until they pass minChange.
  watch.lastSent = value;
  // The factor maps a value of 100 to 16383; a value of 50 gives 8191.5 before truncateToInt32.
  transmitToHost(connection, axisEvent, truncateToInt32(value * 163.83));
}

void showText(HANDLE connection, SIMCONNECT_TEXT_TYPE type, float seconds, const char* text,
              DWORD bytes) {
  // Callers pass sizeof of the literal, which counts the terminating NUL. The cast is needed
  // because the call takes a non-const buffer.
  SimConnect_Text(connection, type, seconds, kNoSecondEvent, bytes, const_cast<char*>(text));
}

void updateTowingTexts(MorvathStyleCockpit& cockpit, bool connectionRestarted, HANDLE connection) {
  // The flag lives in cockpit.controls, so it carries from frame to frame.
  bool& textShown = cockpit.controls.towingTextShown;
  if (towing(cockpit)) {
    // A tow that starts in the frame of a restart goes without its text.
    if (!textShown && !connectionRestarted)
      showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 0.0f, "Towing", sizeof "Towing");
    // The flag is set even when a restart suppressed the text, so that tow's end is still
    // announced.
    textShown = true;
    return;
  }
  // Every frame without a tow zeroes both tow positions, so the next tow's key steps start from
  // centre.
  cockpit.variable("TowFBposition").set(0);
  cockpit.variable("TowLRposition").set(0);
  // Towing OFF appears once, on the first frame after a tow ends.
  if (textShown)
    showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_CYAN, 2.0f, "Towing OFF", sizeof "Towing OFF");
  textShown = false;
}

}  // namespace

bool towing(MorvathStyleCockpit& cockpit) { return std::fabs(cockpit.variable("Tow").get()) > 0.5; }

void steerTow(NamedVariable& towPosition, double percent) {
  towPosition.set(within(percent, -100, 100));
}

bool onTowedFlightControlEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  ControlInputs& inputs = cockpit.controls.inputs;
  NamedVariable& towForeAft = cockpit.variable("TowFBposition");
  NamedVariable& towSideways = cockpit.variable("TowLRposition");
  const double stick = stickPercent(eventData(event));
  switch (event.uEventID) {
    // The rudder axis always drives the rudder input, towing or not.
    case kAxisRudderSet: inputs.rudder = stick; return true;
    case kAxisElevatorSet:
      // While towing, the elevator input is held at 0 and the stick steers the tow fore and aft.
      if (towing(cockpit)) {
        inputs.elevator = 0;
        steerTow(towForeAft, stick);
      } else {
        inputs.elevator = stick;
      }
      return true;
    case kAxisAileronsSet:
      if (towing(cockpit)) {
        inputs.aileron = 0;
        steerTow(towSideways, stick);
      } else {
        inputs.aileron = stick;
      }
      return true;
    // While towing, the elevator and aileron keys steer the tow and leave the
    // inputs alone.
    case hostEvent("ELEV_DOWN"):
      if (towing(cockpit)) {
        // ELEV_DOWN steps the fore-aft tow position up, as it steps the elevator input up when not
        // towing.
        towForeAft.set(stepUp(towForeAft.get(), kKeyStep, -100, 100));
      } else {
        inputs.elevator = atMost(inputs.elevator + kKeyStep, 100);
      }
      return true;
    case hostEvent("ELEV_UP"):
      if (towing(cockpit)) {
        towForeAft.set(stepDown(towForeAft.get(), kKeyStep, -100, 100));
      } else {
        inputs.elevator = atLeast(inputs.elevator - kKeyStep, -100);
      }
      return true;
    // AILERONS_LEFT steps the sideways position or the aileron input up; AILERONS_RIGHT steps them
    // down.
    case hostEvent("AILERONS_LEFT"):
      if (towing(cockpit)) {
        towSideways.set(stepUp(towSideways.get(), kKeyStep, -100, 100));
      } else {
        inputs.aileron = atMost(inputs.aileron + kKeyStep, 100);
      }
      return true;
    case hostEvent("AILERONS_RIGHT"):
      if (towing(cockpit)) {
        towSideways.set(stepDown(towSideways.get(), kKeyStep, -100, 100));
      } else {
        inputs.aileron = atLeast(inputs.aileron - kKeyStep, -100);
      }
      return true;
    case hostEvent("RUDDER_LEFT"):
      inputs.rudder = atMost(inputs.rudder + kKeyStep, 100);
      return true;
    case hostEvent("RUDDER_RIGHT"):
      inputs.rudder = atLeast(inputs.rudder - kKeyStep, -100);
      return true;
    // This zeroes the aileron input even while towing, but leaves the sideways tow position
    // unchanged.
    case hostEvent("CENTER_AILER_RUDDER"):
      inputs.rudder = 0;
      inputs.aileron = 0;
      return true;
    case hostEvent("RUDDER_CENTER"): inputs.rudder = 0; return true;
    // Any other event returns false and is left unhandled here.
    default: return false;
  }
}

void updateTowedFlightControls(MorvathStyleCockpit& cockpit, SurfaceWatches watches,
                               bool connectionRestarted, HANDLE connection) {
  const ControlInputs& inputs = cockpit.controls.inputs;
  // The autopilot's disable flags leave that surface to whoever flies it.
  if (!disabled(cockpit.variable("ApDisableAileron")))
    cockpit.variable("AileronPosition")
        .set(limited(inputs.aileron, cockpit.variable("AileronMin"),
                     cockpit.variable("AileronMax")));
  // The elevator follows the same rule as the aileron, with its own flag and limits.
  if (!disabled(cockpit.variable("ApDisableElevator")))
    cockpit.variable("ElevatorPosition")
        .set(limited(inputs.elevator, cockpit.variable("ElevatorMin"),
                     cockpit.variable("ElevatorMax")));
  // The rudder has no disable flag, so it is written every frame.
  cockpit.variable("RudderPosition")
      .set(limited(inputs.rudder, cockpit.variable("RudderMin"), cockpit.variable("RudderMax")));

  // Each watch decides on its own, so a frame may send none, some or all three axes.
  sendSurface(watches.elevator, kAxisElevatorSet, connection);
  sendSurface(watches.aileron, kAxisAileronsSet, connection);
  sendSurface(watches.rudder, kAxisRudderSet, connection);

  // The texts come last; when towing has ended, the zeroed tow positions are what the next events
  // step from.
  updateTowingTexts(cockpit, connectionRestarted, connection);
}

}  // namespace events
