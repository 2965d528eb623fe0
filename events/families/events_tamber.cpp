/*
 * Maps the Tamber's host and custom key events onto its cockpit variables, mostly through two
 * KeyAction tables applied by applyKeyActions. Control events try the parking-brake-lever brakes,
 * then the control table, then the avionics key's radio selector, then EventsPlane. Custom keys
 * try their table first, then the fuel selector keys. The class overrides no axis, registration or
 * update method, so those stay the base's.
 */
#include "events/families/events_tamber.h"

#include <array>

#include "events/families/parking_brake_lever.h"
#include "events/families/selector_mixture.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/key_actions.h"
#include "events/plane/value_bounds.h"

namespace events {
namespace {

// Four mixture positions, lean to rich, along the axis.
constexpr std::array<double, 3> kMixtureThresholds{30, 60, 80};

// Each entry pairs an event with an effect on a named variable; the flap keys work LandFlapsPos
// toward 0 or 2, and the cowl flap keys work the radiator lever toward 0 or 100.
constexpr KeyAction kControlKeys[] = {
    {hostEvent("FLAPS_UP"), KeyEffect::Lower, "LandFlapsPos", 0},
    {hostEvent("FLAPS_DECR"), KeyEffect::Lower, "LandFlapsPos", 0},
    {hostEvent("FLAPS_DOWN"), KeyEffect::Raise, "LandFlapsPos", 2},
    {hostEvent("FLAPS_INCR"), KeyEffect::Raise, "LandFlapsPos", 2},
    {hostEvent("INC_COWL_FLAPS"), KeyEffect::Raise, "Eng1_RadiatorLeverPos", 100},
    {hostEvent("INC_COWL_FLAPS1"), KeyEffect::Raise, "Eng1_RadiatorLeverPos", 100},
    {hostEvent("DEC_COWL_FLAPS"), KeyEffect::Lower, "Eng1_RadiatorLeverPos", 0},
    {hostEvent("DEC_COWL_FLAPS1"), KeyEffect::Lower, "Eng1_RadiatorLeverPos", 0},
    // One release key drops all the tanks.
    {hostEvent("RELEASE_DROP_TANK_ALL"), KeyEffect::Toggle, "DropTanksReleaseKey"},
    {hostEvent("RELEASE_DROP_TANK_1"), KeyEffect::Toggle, "DropTanksReleaseKey"},
    {hostEvent("RELEASE_DROP_TANK_2"), KeyEffect::Toggle, "DropTanksReleaseKey"},
};

// The starter switch rests at 1 and is held at 0 (energize) or 2 (engage);
// the propeller control switch is 0 automatic, 1 manual, 2 increasing, 3
// decreasing.
constexpr KeyAction kKeys[] = {
    {customKey("Hydraulic_Pump_Switch"), KeyEffect::Set, "HydraulicPumpControl", 1},
    {customKeyRelease("Hydraulic_Pump_Switch"), KeyEffect::Set, "HydraulicPumpControl", 0},
    {customKey("Starter_Energize"), KeyEffect::Set, "Eng1_StarterSwitch", 0},
    {customKey("Starter_Engage"), KeyEffect::Set, "Eng1_StarterSwitch", 2},
    {customKeyRelease("Starter_Energize"), KeyEffect::Set, "Eng1_StarterSwitch", 1},
    {customKeyRelease("Starter_Engage"), KeyEffect::Set, "Eng1_StarterSwitch", 1},
    {customKey("Propeller_Auto"), KeyEffect::Set, "Eng1_PropellerControlSwitch", 0},
    {customKey("Propeller_Manual_Inc."), KeyEffect::Set, "Eng1_PropellerControlSwitch", 2},
    {customKey("Propeller_Manual_Dec."), KeyEffect::Set, "Eng1_PropellerControlSwitch", 3},
    {customKeyRelease("Propeller_Manual_Inc."), KeyEffect::Set, "Eng1_PropellerControlSwitch", 1},
    {customKeyRelease("Propeller_Manual_Dec."), KeyEffect::Set, "Eng1_PropellerControlSwitch", 1},
    {customKey("Propeller_Safety_Switch"), KeyEffect::Toggle, "PropellerSwitchCircut"},
    {customKey("Hydraulic_Hand_Pump"), KeyEffect::Set, "HydrPumpManualLeverOn", 1},
    {customKeyRelease("Hydraulic_Hand_Pump"), KeyEffect::Set, "HydrPumpManualLeverOn", 0},
    {customKey("Emergency_Hand_Pump"), KeyEffect::Toggle, "EmergencyHydraulicPump"},
    {customKey("Manual_Fuel_Pump"), KeyEffect::Set, "FuelPumpManualLeverOn", 1},
    {customKeyRelease("Manual_Fuel_Pump"), KeyEffect::Set, "FuelPumpManualLeverOn", 0},
};

// The later marks' fuel selector has a fifth position.
double fuelSelectorTop(std::int32_t mark) { return mark == 30 || mark == 31 ? 4 : 3; }

}  // namespace

bool EventsTamber::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  // onSelectorMixture picks the lever position from kMixtureThresholds; no mixture event reaches
  // the base.
  return onSelectorMixture(event, variable("MixtureRatioLever1Position"), kMixtureThresholds);
}

bool EventsTamber::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // The brakes are tried before the key table, so a brake event never reaches applyKeyActions.
  if (onParkingBrakeLeverBrakes(event, connection, leftBrake_, rightBrake_, variables()) ||
      applyKeyActions(kControlKeys, id, variables()))
    return true;
  if (id != hostEvent("TOGGLE_AVIONICS_MASTER"))
    return EventsPlane::onControlEvent(event, connection);
  // The radio signal selector steps between its first two positions.
  NamedVariable& selector = variable("RadioSignalSelSwitch1");
  const double position = selector.get();
  // Position 2 also returns to 1; any other value is left as it is, yet the event is still
  // consumed.
  if (position == 0 || position == 2)
    selector.set(1);
  else if (position == 1)
    selector.set(0);
  return true;
}

void EventsTamber::turnFuelSelector(bool up) {
  NamedVariable& selector = variable("FSelTamberState");
  // Marks 30 and 31 top out at 4, giving five positions 0 to 4; every other mark tops out at 3.
  const double top = fuelSelectorTop(identity().mark());
  const double position = selector.get();
  // Up wraps from the top back to 0, and down wraps from 0 to the top: with top 3, up takes 2 to 3
  // and 3 to 0, while down takes 0 to 3.
  if (up)
    selector.set(position < top ? atMost(position + 1, top) : 0);
  else
    selector.set(position == 0 ? top : atLeast(position - 1, 0));
}

bool EventsTamber::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // The table comes first, so a custom key listed there never reaches the fuel selector cases;
  // Fuel_Selector_Left turns the selector up and Fuel_Selector_Right turns it down.
  if (applyKeyActions(kKeys, id, variables())) return true;
  switch (id) {
    case customKey("Fuel_Selector_Left"): turnFuelSelector(true); return true;
    case customKey("Fuel_Selector_Right"): turnFuelSelector(false); return true;
    default: return EventsPlane::onCustomKeyEvent(event, connection);
  }
}

}  // namespace events
