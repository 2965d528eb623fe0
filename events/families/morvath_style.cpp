/*
 * Holds the event handlers shared by the Morvath-style cockpits: the host flap, gear and engine
 * events, and the common custom keys and axes. Each handler writes the cockpit's common variables
 * or its yoke autopilot variables and returns whether it used the event. Host state such as the
 * magnetos and the gear handle is read on demand through aircraftBool. registerCockpitEvents maps
 * the rows of kMorvathStyleEvents, and updateMorvathStyleFlight runs the per-frame surface update
 * and then the towing update.
 */
#include "events/families/morvath_style.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "events/families/morvath_style_events.h"
#include "events/families/towing.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// Host key events, by their host event numbers.
constexpr std::uint32_t kMagnetoUp = 66127;
constexpr std::uint32_t kMagnetoDown = 65634;

constexpr double kLastFlapPosition = 3;

// A lever with no row in the axis table counts as not inverted, and RowNotFound does not
// propagate.
bool axisInverted(AxisTable& axes, EventId id) {
  try {
    return findAxisEntryById(axes, static_cast<std::int32_t>(id)).inverted;
  } catch (const RowNotFound&) {
    return false;
  }
}

// The flap position of a lever travel of 0 to 100 percent: one position per
// 26 percent, kept to the four the lever has.
double flapPositionOf(double percent) {
  // For example, 60% gives floor(2.31) = 2, and 110% gives 4, which is clamped to 3.
  return within(std::floor(percent / 26), 0, kLastFlapPosition, NanTo::kHighest);
}

// Never moves the host's magneto switch past both magnetos on.
void magnetoUp() {
  if (aircraftBool("RECIP ENG LEFT MAGNETO") == 0 || aircraftBool("RECIP ENG RIGHT MAGNETO") == 0)
    keyEvent(kMagnetoUp);
}

}  // namespace

// Callers compare the result with 0 or 1.
double aircraftBool(const char* name) {
  AircraftVariable variable;
  variable.lookup(name, "bool", 1);
  return variable.get();
}

bool onFlapEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  NamedVariable& flaps = cockpit.variable("LandFlapsPos");
  switch (event.uEventID) {
    case hostEvent("FLAPS_UP"): flaps.set(0); return true;
    case hostEvent("FLAPS_1"): flaps.set(1); return true;
    case hostEvent("FLAPS_2"): flaps.set(2); return true;
    case hostEvent("FLAPS_3"):
    case hostEvent("FLAPS_DOWN"): flaps.set(kLastFlapPosition); return true;
    case hostEvent("FLAPS_INCR"):
      // Each step moves the lever by one position within the bounds 0 and 3.
      flaps.set(stepUp(flaps.get(), 1, 0, kLastFlapPosition));
      return true;
    case hostEvent("FLAPS_DECR"):
      flaps.set(stepDown(flaps.get(), 1, 0, kLastFlapPosition));
      return true;
    case hostEvent("FLAPS_SET"):
    case hostEvent("AXIS_FLAPS_SET"):
      flaps.set(flapPositionOf(axisPercent(eventData(event))));
      return true;
    default: return false;
  }
}

bool onGearEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  NamedVariable& gear = cockpit.variable("LandingGearLeverPos");
  // The lever is read once, before the switch. So in GEAR_UP and GEAR_DOWN the second test still
  // sees the old value: a lever at 2 moves only to 1 on GEAR_UP, not on to 0.
  const double lever = gear.get();
  switch (event.uEventID) {
    case hostEvent("GEAR_TOGGLE"): {
      // From the middle the lever moves to the side opposite the host's
      // gear handle.
      const double handle = aircraftBool("GEAR HANDLE POSITION");
      // Example: a lever at 1 with the handle at 1 goes to 0, and a lever at 2 goes to 1. A lever
      // at any other value is left as it is, yet the event still returns true.
      if (lever == 0 || lever == 2) {
        gear.set(1);
      } else if (lever == 1 && handle == 1) {
        gear.set(0);
      } else if (lever == 1 && handle == 0) {
        gear.set(2);
      }
      return true;
    }
    case hostEvent("GEAR_UP"):
      if (lever == 1) gear.set(0);
      if (lever == 2) gear.set(1);
      return true;
    case hostEvent("GEAR_DOWN"):
      if (lever == 1) gear.set(2);
      if (lever == 0) gear.set(1);
      return true;
    default: return false;
  }
}

bool onEngineEvent(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                   HANDLE connection) {
  switch (event.uEventID) {
    // The starter, magneto and fuel selector events are observed: the host
    // acts on them as well.
    case cockpitEvent("MAGNETO1_START"):
    case cockpitEvent("MAGNETO_START"): cockpit.variable("Eng1_StarterSwitch").set(1); return true;
    case cockpitEvent("FUEL_SELECTOR_LEFT"):
      // Left writes 1 and right writes 2. FUEL_SELECTOR_ALL is not matched here and returns false.
      cockpit.variable("FSelLumethState").set(1);
      return true;
    case cockpitEvent("FUEL_SELECTOR_RIGHT"):
      cockpit.variable("FSelLumethState").set(2);
      return true;
    case hostEvent("TOGGLE_AVIONICS_MASTER"):
      // The avionics toggle is forwarded to the host under its own id.
      transmitToHost(connection, event.uEventID);
      return true;
    default: return false;
  }
}

bool onSharedCustomKey(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  YokeAutopilotVariables& autopilot = cockpit.autopilot;
  switch (event.uEventID) {
    case customKey("Engine_Starter"): cockpit.variable("Eng1_StarterSwitch").set(1); return true;
    case customKeyRelease("Engine_Starter"):
      cockpit.variable("Eng1_StarterSwitch").set(0);
      return true;
    // Magneto up goes through magnetoUp's check, while magneto down is sent unconditionally.
    case customKey("Magneto_Inc."): magnetoUp(); return true;
    case customKey("Magneto_Dec."): keyEvent(kMagnetoDown); return true;
    case customKey("Carb_Heat"): {
      NamedVariable& carbHeat = cockpit.variable("Eng1_CarbHeatSwitch");
      // Carburettor heat stores 0 or 100, not 0 or 1.
      carbHeat.set(switched(carbHeat.get()) * 100);
      return true;
    }
    case customKey("Red_Cockpit_Light"):
      toggle(cockpit.variable("CabinRedLightSwitch"));
      return true;
    case customKey("Yoke_AP_Alt"): cockpit.variable("ApAltSwitch").set(1); return true;
    // The release that "AP_ALT" and "Yoke_AP_Alt" share.
    case customKeyRelease("Yoke_AP_Alt"): cockpit.variable("ApAltSwitch").set(0); return true;
    case customKey("Yoke_AP_Mode"): autopilot.modeSwitch.set(1); return true;
    case customKeyRelease("Yoke_AP_Mode"): autopilot.modeSwitch.set(0); return true;
    // The master toggles on each press. The mode and disconnect switches are momentary: 1 on press
    // and 0 on release.
    case customKey("Autopilot_Master"): toggle(autopilot.master); return true;
    case customKey("Yoke_AP_Disconnect"): autopilot.disconnectSwitch.set(1); return true;
    case customKeyRelease("Yoke_AP_Disconnect"): autopilot.disconnectSwitch.set(0); return true;
    case customKey("Battery_ON"): cockpit.variable("Battery1Switch").set(1); return true;
    case customKey("Battery_OFF"): cockpit.variable("Battery1Switch").set(0); return true;
    case customKey("Generator_ON"): cockpit.variable("Eng1_GeneratorSwitch").set(1); return true;
    case customKey("Generator_OFF"): cockpit.variable("Eng1_GeneratorSwitch").set(0); return true;
    default: return false;
  }
}

bool onSharedCustomAxis(MorvathStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event) {
  switch (event.uEventID) {
    case customAxis("Flaps_Lever"): {
      // The percent is turned into a position first, and inversion is applied to the position: 1
      // becomes 3 - 1 = 2.
      const double position = flapPositionOf(customPercent(eventData(event), false));
      const bool inverted = axisInverted(cockpit.axes, event.uEventID);
      cockpit.variable("LandFlapsPos").set(inverted ? kLastFlapPosition - position : position);
      return true;
    }
    case customAxis("AP_Roll"):
      // The inversion applies before the knob's centre is taken off.
      cockpit.autopilot.turnKnob.set(
          within(customPercent(event, cockpit.axes) - 50, -50, 50, NanTo::kHighest));
      return true;
    case customAxis("EGT_Ref_Bug"):
      cockpit.variable("EGTGauge_ref")
          .set(within(customPercent(event, cockpit.axes), 0, 100, NanTo::kHighest));
      return true;
    default: return false;
  }
}

void registerCockpitEvents(HANDLE connection) {
  for (const auto& row : kMorvathStyleEvents) {
    // A string_view need not end in a null character, so a temporary std::string supplies one. The
    // temporary lives until the end of the full expression, which covers the call.
    SimConnect_MapClientEventToSimEvent(connection, row.id, std::string(row.name).c_str());
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, row.id, row.maskable);
  }
}

void updateMorvathStyleFlight(MorvathStyleCockpit& cockpit, SurfaceWatches watches,
                              bool connectionRestarted, HANDLE connection) {
  // Each frame the surfaces are updated first, then towing.
  updateFlightSurfaces(cockpit.common, cockpit.controls.inputs, watches,
                       {LimitNan::kPassesThrough, SurfaceHold::kApDisableFlags}, connection);
  updateTowing(cockpit.common, cockpit.controls, connectionRestarted, connection,
               TowOutputs::kFromControls);
}

}  // namespace events
