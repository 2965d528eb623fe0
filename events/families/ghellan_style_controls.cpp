/*
 * Handles the Ghellan-style cockpit's host control events on its own variables.
 * onGhellanStyleControlEvent tries the flight-control inputs, then gear and flaps, lights, brakes,
 * and engine and fuel. It stops at the first handler that claims the event and returns false when
 * none does. Several light and pitot events either act on the cockpit switch or, when the event
 * carries kPassToHostData, send the same event back to the host instead. Brake keys and brake axes
 * share the two BrakeKeyState records. Both can release a set parking brake through the host's
 * PARKING_BRAKES event.
 */
#include <cmath>
#include <cstdint>

#include "events/families/cabin_logo_lights.h"
#include "events/families/flight_control_inputs.h"
#include "events/families/ghellan_style.h"
#include "events/families/ghellan_style_events.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// The flap lever's travel: 0 is up, 2 is fully down.
constexpr double kFlapsUp = 0;
constexpr double kFlapsDown = 2;

// The data of a *_SET event as the host means it for a switch: unsigned.
double unsignedData(const SIMCONNECT_RECV_EVENT& event) {
  // Reads the 32 bits as unsigned, so a datum with the top bit set becomes a large positive value
  // rather than a negative one.
  return static_cast<double>(static_cast<std::uint32_t>(event.dwData));
}

// The flap lever has the positions 0, 1 and 2; a set or axis event picks one
// by thirds of its travel.
double flapsFromAxis(std::int32_t data) {
  // Each 45 % of axis travel is one notch: 50 % floors to 1 and 130 % to 2. Results outside 0 to 2
  // are clamped.
  return within(std::floor(axisPercent(data) / 45.0), kFlapsUp, kFlapsDown, NanTo::kLowest);
}

bool onGearOrFlaps(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  NamedVariable& gear = cockpit.common("LandingGearLeverPos");
  NamedVariable& flaps = cockpit.common("LandFlapsPos");
  switch (event.uEventID) {
    // Gear lever: 0 is up and 1 is down; the toggle flips between them.
    case hostEvent("GEAR_TOGGLE"): gear.set(toggled(gear.get())); return true;
    case hostEvent("GEAR_UP"): gear.set(0); return true;
    case hostEvent("GEAR_DOWN"): gear.set(1); return true;
    case hostEvent("FLAPS_UP"): flaps.set(kFlapsUp); return true;
    case hostEvent("FLAPS_1"): flaps.set(1); return true;
    case hostEvent("FLAPS_2"):
    case hostEvent("FLAPS_DOWN"): flaps.set(kFlapsDown); return true;
    // One notch per key, stopping at 0 and at 2.
    case hostEvent("FLAPS_INCR"):
      flaps.set(stepUp(flaps.get(), 1, kFlapsUp, kFlapsDown));
      return true;
    case hostEvent("FLAPS_DECR"):
      flaps.set(stepDown(flaps.get(), 1, kFlapsUp, kFlapsDown));
      return true;
    case hostEvent("FLAPS_SET"):
    case hostEvent("AXIS_FLAPS_SET"): flaps.set(flapsFromAxis(eventData(event))); return true;
    default: return false;
  }
}

// A toggle event carrying kPassToHostData asks for the host's own action.
void toggleOrPass(NamedVariable& variable, const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // The sentinel sends the same event id to the host and leaves the cockpit switch unchanged.
  if (eventData(event) == kPassToHostData) {
    transmitToHost(connection, event.uEventID);
    return;
  }
  variable.set(toggled(variable.get()));
}

void setOrPass(NamedVariable& variable, double value, const SIMCONNECT_RECV_EVENT& event,
               HANDLE connection) {
  if (eventData(event) == kPassToHostData) {
    transmitToHost(connection, event.uEventID);
    return;
  }
  variable.set(value);
}

bool onLights(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  NamedVariable& strobe = cockpit.common("StrobeLightSwitch");
  NamedVariable& landing = cockpit.common("LandingLightSwitch");
  NamedVariable& pitot = cockpit.common("PitotHeatSwitch");
  NamedVariable& carbHeat = cockpit.common("Eng1_CarbHeatSwitch");
  switch (event.uEventID) {
    // Only the toggles and the pitot on and off honour the pass-to-host datum. The strobe, landing
    // and pitot set events, and the strobe and landing on and off, write the switch whatever the
    // datum.
    case kStrobesToggle: toggleOrPass(strobe, event, connection); return true;
    case kStrobesOn: strobe.set(1); return true;
    case kStrobesOff: strobe.set(0); return true;
    case kStrobesSet: strobe.set(unsignedData(event)); return true;
    case kLandingLightsToggle: toggleOrPass(landing, event, connection); return true;
    case kLandingLightsOn: landing.set(1); return true;
    case kLandingLightsOff: landing.set(0); return true;
    case kLandingLightsSet: landing.set(unsignedData(event)); return true;
    case kToggleNavLights:
      toggleOrPass(cockpit.common("NavLightSwitch"), event, connection);
      return true;
    // The event's datum is ignored here.
    case kPanelLightsToggle: cycleCabinAndLogoLights(); return true;
    case kPitotHeatToggle: toggleOrPass(pitot, event, connection); return true;
    case kPitotHeatOn: setOrPass(pitot, 1, event, connection); return true;
    case kPitotHeatOff: setOrPass(pitot, 0, event, connection); return true;
    case kPitotHeatSet: pitot.set(unsignedData(event)); return true;
    // The anti-ice toggle works the carburettor heat switch, between 0 and 100.
    case hostEvent("ANTI_ICE_TOGGLE"): carbHeat.set(switched(carbHeat.get()) * 100); return true;
    default: return false;
  }
}

bool parkingBrakeSet(GhellanStyleCockpit& cockpit) {
  // Any non-zero reading, NaN included, counts as set.
  return cockpit.variables.parkingBrakeIndicator().get() != 0;
}

// Keys are ignored while axisDriven is set, and any brake axis event sets it for both sides. A key
// marks its side active and restarts its frame count.
void brakeKey(BrakeKeyState& brake) {
  if (brake.axisDriven) return;
  brake.active = true;
  brake.framesSinceKey = 0;
}

// A brake key releases a set parking brake, unless the pilot is dragging its
// lever at that moment.
void releaseParkingBrake(GhellanStyleCockpit& cockpit, HANDLE connection) {
  if (cockpit.common("ParkingBrakeLeverDrag").get() == 0 && parkingBrakeSet(cockpit)) {
    transmitToHost(connection, hostEvent("PARKING_BRAKES"));
  }
}

// Both sides turn axis-driven first. With the parking brake set, the axis value is discarded. If
// the lever is not being dragged, the brake is released and both brake positions go to 0;
// otherwise nothing changes.
void brakeAxis(GhellanStyleCockpit& cockpit, NamedVariable& position, std::int32_t data,
               HANDLE connection) {
  cockpit.leftBrake.axisDriven = true;
  cockpit.rightBrake.axisDriven = true;
  if (!parkingBrakeSet(cockpit)) {
    position.set(withinPercent(axisPercent(data)));
    return;
  }
  if (cockpit.common("ParkingBrakeLeverDrag").get() != 0) return;
  transmitToHost(connection, hostEvent("PARKING_BRAKES"));
  cockpit.common("BrakeLPosition").set(0);
  cockpit.common("BrakeRPosition").set(0);
}

// BRAKES works both sides but sends at most one release, since the release runs once after both
// keys.
bool onBrakes(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  switch (event.uEventID) {
    case hostEvent("BRAKES"):
      brakeKey(cockpit.leftBrake);
      brakeKey(cockpit.rightBrake);
      releaseParkingBrake(cockpit, connection);
      return true;
    case hostEvent("BRAKES_LEFT"):
      brakeKey(cockpit.leftBrake);
      releaseParkingBrake(cockpit, connection);
      return true;
    case hostEvent("BRAKES_RIGHT"):
      brakeKey(cockpit.rightBrake);
      releaseParkingBrake(cockpit, connection);
      return true;
    case hostEvent("AXIS_LEFT_BRAKE_SET"):
      brakeAxis(cockpit, cockpit.common("BrakeLPosition"), eventData(event), connection);
      return true;
    case hostEvent("AXIS_RIGHT_BRAKE_SET"):
      brakeAxis(cockpit, cockpit.common("BrakeRPosition"), eventData(event), connection);
      return true;
    default: return false;
  }
}

bool onEngineAndFuel(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                     HANDLE connection) {
  switch (event.uEventID) {
    // Both magneto-start events set the starter switch; this handler does not clear it.
    case hostEvent("MAGNETO1_START"):
    case hostEvent("MAGNETO_START"): cockpit.common("Eng1_StarterSwitch").set(1); return true;
    case kEngineAutoStart:
      // The host's automatic start would spin the engine of an aircraft on
      // jacks; NaN is not above a half, so it passes.
      if (!(std::fabs(cockpit.common("OnJacks").get()) > 0.5)) {
        transmitToHost(connection, event.uEventID);
      }
      return true;
    // Forwarded unchanged; claiming it here keeps it from the base handler.
    case hostEvent("TOGGLE_AVIONICS_MASTER"):
      transmitToHost(connection, event.uEventID);
      return true;
    // Left and right write 2 and 1 to the selector state. FUEL_SELECTOR_ALL is not handled here
    // and falls through to the caller.
    case kFuelSelectorLeft: cockpit.common("FSelOskilState").set(2); return true;
    case kFuelSelectorRight: cockpit.common("FSelOskilState").set(1); return true;
    default: return false;
  }
}

}  // namespace

// The chain stops at the first true, so an id claimed by an earlier handler never reaches a later
// one. The empty rules mean the flight-control inputs neither steer the tow nor apply the control
// lock.
bool onGhellanStyleControlEvent(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                                HANDLE connection) {
  // The handlers leave towing alone: the update steers the tow from "Tow".
  return onFlightControlInput(cockpit.variables, cockpit.controls.inputs, event, {}) ||
         onGearOrFlaps(cockpit, event) || onLights(cockpit, event, connection) ||
         onBrakes(cockpit, event, connection) || onEngineAndFuel(cockpit, event, connection);
}

}  // namespace events
