/*
 * Routes the high-wing cockpit's host control events, custom keys and custom axes onto its common
 * variables, its autopilot panel and host key events. Each handler returns true when it used the
 * event and false so the caller can pass it on. onHighWingControlEvent offers the event to the
 * flight control inputs and the flap selector before its own switch. Every flap path writes common
 * "LandFlapsPos" through setFlaps or stepFlaps within 0 to kFlapPositions. pressElectricTrim and
 * releaseElectricTrim work as a pair around shownTrimSwitch, and mapHighWingEvents maps and
 * subscribes the magneto, fuel selector and panel light events on the connection.
 */
#include "events/families/high_wing_cockpit.h"

#include <cmath>

#include "events/families/cabin_logo_lights.h"
#include "events/families/flight_control_inputs.h"
#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_state.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// Flap positions run from 0 to this value, and setFlaps and stepFlaps both clamp into that range.
constexpr double kFlapPositions = 3;  // the highest of 0 to 3
// Axis percent per flap position. 52% gives floor(2.0) = 2, 100% gives floor(3.85) = 3, and
// anything from 78% up lands on 3.
constexpr double kPercentPerFlapPosition = 26;

constexpr std::uint32_t kMagnetoUpKey = 66127;
constexpr std::uint32_t kMagnetoDownKey = 65634;
constexpr std::int32_t kMagnetoStartPosition = 4;

constexpr EventId kAxisFlapsSet = hostEvent("AXIS_FLAPS_SET");
constexpr EventId kAxisElevTrimSet = hostEvent("AXIS_ELEV_TRIM_SET");

// Clamps before writing, so an axis percent that maps past 3, or a negative one, still leaves the
// lever on a valid position. A NaN position takes the NanTo::kLowest choice.
void setFlaps(HighWingCockpit& cockpit, double position) {
  cockpit.common("LandFlapsPos").set(within(position, 0, kFlapPositions, NanTo::kLowest));
}

// The sign of delta picks stepUp or stepDown, and both get its magnitude with the same 0 to 3
// bounds. So FLAPS_DECR passes -1 and steps down by 1.
void stepFlaps(HighWingCockpit& cockpit, double delta) {
  NamedVariable& flaps = cockpit.common("LandFlapsPos");
  flaps.set(delta > 0 ? stepUp(flaps.get(), delta, 0, kFlapPositions)
                      : stepDown(flaps.get(), -delta, 0, kFlapPositions));
}

// Returns true for each flap event it knows and false otherwise, so the caller can fall through to
// its own switch.
bool onFlapSelector(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  switch (event.uEventID) {
    case hostEvent("FLAPS_UP"): setFlaps(cockpit, 0); return true;
    case hostEvent("FLAPS_1"): setFlaps(cockpit, 1); return true;
    case hostEvent("FLAPS_2"): setFlaps(cockpit, 2); return true;
    case hostEvent("FLAPS_3"):
    case hostEvent("FLAPS_DOWN"): setFlaps(cockpit, 3); return true;
    case hostEvent("FLAPS_INCR"): stepFlaps(cockpit, 1); return true;
    case hostEvent("FLAPS_DECR"): stepFlaps(cockpit, -1); return true;
    case hostEvent("FLAPS_SET"):
    case kAxisFlapsSet:
      // Axis data becomes a percent, then a position: 40% gives floor(1.54) = 1.
      setFlaps(cockpit, std::floor(axisPercent(eventData(event)) / kPercentPerFlapPosition));
      return true;
    default: return false;
  }
}

}  // namespace

void AutopilotPanel::registerAll() {
  apButton.registerAs("kap140_ap_button", 0);
  hdg.registerAs("kap140_hdg", 0);
  nav.registerAs("kap140_nav", 0);
  apr.registerAs("kap140_apr", 0);
  rev.registerAs("kap140_rev", 0);
  alt.registerAs("kap140_alt", 0);
  upButton.registerAs("kap140_up_button", 0);
  dnButton.registerAs("kap140_dn_button", 0);
  arm.registerAs("kap140_arm", 0);
  baroButton.registerAs("kap140_baro_button", 0);
  outerKnob.registerAs("kap140_OuterKnob", 0);
  innerKnob.registerAs("kap140_InnerKnob", 0);
  elecTrimButton.registerAs("ElecTrimButton", 0);
  yokeAutopilotButton.registerAs("YokeAutopilotButton", 0);
}

// Order matters here. The flight control inputs, with tow steering and the control lock, see the
// event first, then the flap selector. Only ids that neither of them uses reach the switch.
bool onHighWingControlEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                            HANDLE connection) {
  if (onFlightControlInput(cockpit.variables, cockpit.controls.inputs, event,
                           {.steersTow = true, .controlLock = true}) ||
      onFlapSelector(cockpit, event))
    return true;
  switch (event.uEventID) {
    case kElevatorTrimDown:
    case kElevatorTrimUp:
      // Trimming by hand overrides the autopilot; the host trims as well.
      if (cockpit.autopilotOn()) keyEvent(kAutopilotOffKey);
      // Returns false even after sending the autopilot-off key, so the caller still passes the
      // trim key on.
      return false;
    case kAxisElevTrimSet:
      // While the autopilot is on, the trim axis is dropped: true is returned without forwarding
      // it.
      if (!cockpit.autopilotOn()) transmitToHost(connection, kAxisElevTrimSet, eventData(event));
      return true;
    case kPanelLightsToggle: cycleCabinAndLogoLights(); return true;
    case hostEvent("MAGNETO1_START"):
    case hostEvent("MAGNETO_START"): cockpit.common("Eng1_StarterSwitch").set(1); return true;
    case hostEvent("MAGNETO_SET"):
    case kMagneto1Set:
      // Only data equal to kMagnetoStartPosition holds the starter, and any other magneto position
      // releases it.
      cockpit.common("Eng1_StarterSwitch").set(eventData(event) == kMagnetoStartPosition ? 1 : 0);
      return true;
    case hostEvent("TOGGLE_AVIONICS_MASTER"):
      // The avionics toggle is re-sent to the host under the same id, with data 0.
      transmitToHost(connection, hostEvent("TOGGLE_AVIONICS_MASTER"), 0);
      return true;
    default: return false;
  }
}

// A press sets a panel button to 1. For buttons that also have a release case, the release sets 0.
// The magneto and yoke keys also send host key events.
bool onHighWingCustomKeyEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  AutopilotPanel& panel = cockpit.panel;
  switch (event.uEventID) {
    case customKey("Magneto_Inc."):
      // Turning the key past both magnetos engages the starter.
      if (readSimVar("RECIP ENG LEFT MAGNETO", "bool", 1) != 0 &&
          readSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1) != 0) {
        // The magnetos are read before kMagnetoUpKey is sent, so the check tests the position the
        // key is turned from.
        cockpit.common("Eng1_StarterSwitch").set(1);
      }
      keyEvent(kMagnetoUpKey);
      return true;
    case customKey("Magneto_Dec."):
      // Turning the key down releases the starter before the magneto key is sent.
      cockpit.common("Eng1_StarterSwitch").set(0);
      keyEvent(kMagnetoDownKey);
      return true;
    case customKey("AP_HDG"): panel.hdg.set(1); return true;
    case customKey("AP_ALT"): panel.alt.set(1); return true;
    case customKey("AP_ON"): panel.apButton.set(1); return true;
    case customKeyRelease("AP_ON"): panel.apButton.set(0); return true;
    case customKey("AP_NAV"): panel.nav.set(1); return true;
    case customKey("AP_APR"): panel.apr.set(1); return true;
    case customKey("AP_REV"): panel.rev.set(1); return true;
    case customKey("AP_UP"): panel.upButton.set(1); return true;
    case customKeyRelease("AP_UP"): panel.upButton.set(0); return true;
    case customKey("AP_DOWN"): panel.dnButton.set(1); return true;
    case customKeyRelease("AP_DOWN"): panel.dnButton.set(0); return true;
    case customKey("AP_ARM"): panel.arm.set(1); return true;
    case customKey("AP_BARO"): panel.baroButton.set(1); return true;
    case customKeyRelease("AP_BARO"): panel.baroButton.set(0); return true;
    case customKey("AP_Inner_Knob_Left"):
      // The knobs count steps with no bounds here. Each press adds 1 to or subtracts 1 from the
      // current value.
      panel.innerKnob.set(panel.innerKnob.get() - 1);
      return true;
    case customKey("AP_Inner_Knob_Right"):
      panel.innerKnob.set(panel.innerKnob.get() + 1);
      return true;
    case customKey("AP_Outer_Knob_Left"):
      panel.outerKnob.set(panel.outerKnob.get() - 1);
      return true;
    case customKey("AP_Outer_Knob_Right"):
      panel.outerKnob.set(panel.outerKnob.get() + 1);
      return true;
    case customKey("Yoke_AP_Disconnect"):
      panel.yokeAutopilotButton.set(1);
      // Besides showing the yoke button pressed, this sends the host's autopilot-off key.
      keyEvent(kAutopilotOffKey);
      return true;
    case customKeyRelease("Yoke_AP_Disconnect"): panel.yokeAutopilotButton.set(0); return true;
    case customKey("Battery_ON"): cockpit.common("Battery1Switch").set(1); return true;
    case customKey("Battery_OFF"): cockpit.common("Battery1Switch").set(0); return true;
    case customKey("Generator_ON"): cockpit.common("Eng1_GeneratorSwitch").set(1); return true;
    case customKey("Generator_OFF"): cockpit.common("Eng1_GeneratorSwitch").set(0); return true;
    default: return false;
  }
}

// Each branch returns true; any other id returns false.
bool onHighWingCustomAxisEvent(HighWingCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  switch (event.uEventID) {
    case customAxis("Flaps_Lever"): {
      const double percent = customPercent(eventData(event), false);
      // Truncates the percent to a position, so 60% gives trunc(2.31) = 2.
      const double n =
          within(std::trunc(percent / kPercentPerFlapPosition), 0, kFlapPositions, NanTo::kLowest);
      const bool inverted =
          findAxisEntryById(cockpit.axes, static_cast<std::int32_t>(event.uEventID)).inverted;
      // Inversion mirrors the position: n = 1 becomes 3 - 1 = 2.
      setFlaps(cockpit, inverted ? kFlapPositions - n : n);
      return true;
    }
    case customAxis("EGT_Ref_Bug"):
      // The marker takes the axis percent with the axis table's inversion applied, bounded by
      // withinPercent.
      cockpit.common("EGTGauge_ref").set(withinPercent(customPercent(event, cockpit.axes)));
      return true;
    default: return false;
  }
}

// The autopilot-off key goes out first. Then the switch is set to the given position and kept in
// shownTrimSwitch until releaseElectricTrim.
void pressElectricTrim(HighWingCockpit& cockpit, double switchPosition) {
  keyEvent(kAutopilotOffKey);
  cockpit.panel.elecTrimButton.set(switchPosition);
  cockpit.shownTrimSwitch = cockpit.panel.elecTrimButton;
}

// Undoes pressElectricTrim: the switch shows kTrimSwitchReleased and shownTrimSwitch is emptied.
void releaseElectricTrim(HighWingCockpit& cockpit) {
  cockpit.panel.elecTrimButton.set(kTrimSwitchReleased);
  cockpit.shownTrimSwitch.reset();
}

// Maps each client id to its host event name and adds it to kEventsGroup with its maskable flag.
// Only the panel light toggle is maskable.
void mapHighWingEvents(HANDLE connection) {
  struct Mapping {
    EventId id;
    const char* name;
    bool maskable;
  };
  // The magnetos and the fuel selector are observed, so the host moves its
  // own switches too.
  static constexpr Mapping kMappings[] = {
      {kMagneto1Set, "MAGNETO1_SET", false},
      {hostEvent("MAGNETO_SET"), "MAGNETO_SET", false},
      {hostEvent("MAGNETO_START"), "MAGNETO_START", false},
      {hostEvent("MAGNETO1_START"), "MAGNETO1_START", false},
      {kFuelSelectorLeft, "FUEL_SELECTOR_LEFT", false},
      {kFuelSelectorRight, "FUEL_SELECTOR_RIGHT", false},
      {kFuelSelectorAll, "FUEL_SELECTOR_ALL", false},
      {kPanelLightsToggle, "PANEL_LIGHTS_TOGGLE", true},
  };
  for (const Mapping& mapping : kMappings) {
    SimConnect_MapClientEventToSimEvent(connection, mapping.id, mapping.name);
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, mapping.id,
                                                 mapping.maskable);
  }
}

}  // namespace events
