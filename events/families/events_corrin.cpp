/*
 * Maps the Corrin family's host and custom events onto its cockpit variables. Throttle levers pass
 * through a gate with a detent; the mixture lever and the landing flaps each take two positions;
 * propeller keys swap direction on one mark; and two key tables drive most cockpit switches
 * through applyKeyActions. Each handler hands whatever it does not take to the EventsPlane handler
 * of the same name.
 */
#include "events/families/events_corrin.h"

#include "events/families/axis_inversion.h"
#include "events/families/selector_mixture.h"
#include "events/families/throttle_gate.h"
#include "events/families/two_position_gear.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/key_actions.h"

namespace events {
namespace {

// The value the gate produces at the detent. It is passed to ThrottleGate alongside the detent
// position and deadzone, which are read from cockpit variables on each call.
constexpr double kThrottleAtDetent = 80;
// The mark whose propeller control runs the other way.
constexpr std::int32_t kReversedPropellerMark = 11;

// Both alternator toggles flip the same generator switch. This table is tried before the flap and
// battery cases in onControlEvent.
constexpr KeyAction kControlKeys[] = {
    {hostEvent("TOGGLE_MASTER_ALTERNATOR"), KeyEffect::Toggle, "Eng1_GeneratorSwitch"},
    {hostEvent("TOGGLE_MASTER_BATTERY_ALTERNATOR"), KeyEffect::Toggle, "Eng1_GeneratorSwitch"},
};

// A key with both a press row and a release row acts as a held button: it is set to 1 on press and
// back to 0 on release. The starter's four rows set the lid and the switch on press and clear both
// on release.
constexpr KeyAction kKeys[] = {
    // The starter sits under a lid, which opens with the press and closes after.
    {customKey("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitchLid", 1},
    {customKey("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitch", 1},
    {customKeyRelease("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitch", 0},
    {customKeyRelease("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitchLid", 0},
    {customKey("Fuel_Cock_L"), KeyEffect::Toggle, "FuelSelTop"},
    {customKey("Fuel_Cock_R"), KeyEffect::Toggle, "FuelSelBott"},
    {customKey("Boost_Cutout_Control"), KeyEffect::Toggle, "BoostCutout"},
    // The silencer stays on once pressed.
    {customKey("Gear_Horn_Silencer"), KeyEffect::Set, "GearHornSilencerSwitch", 1},
    {customKey("Gunsight_Dimmer"), KeyEffect::Toggle, "ReticleDim"},
    {customKey("Top_Tank"), KeyEffect::Set, "TopTankOn", 1},
    {customKeyRelease("Top_Tank"), KeyEffect::Set, "TopTankOn", 0},
    {customKey("Bott_Tank"), KeyEffect::Set, "BottTankOn", 1},
    {customKeyRelease("Bott_Tank"), KeyEffect::Set, "BottTankOn", 0},
    {customKey("Slow_Running_Cutout"), KeyEffect::Set, "SlowRunningCutoutSwitch", 1},
    {customKeyRelease("Slow_Running_Cutout"), KeyEffect::Set, "SlowRunningCutoutSwitch", 0},
    {customKey("Cartridge_Reload"), KeyEffect::Toggle, "Eng1_StarterCartridgeReloadSwitch"},
    {customKey("Starting_Magneto"), KeyEffect::Toggle, "Eng1_StartingMagneto"},
    {customKey("Ventral_Recog_Light"), KeyEffect::Cycle, "LightRecogVentralSwitch", 3},
    {customKey("Dorsal_Recog_Light"), KeyEffect::Cycle, "LightRecogDorsalSwitch", 3},
    {customKey("Morsing_Key"), KeyEffect::Set, "KeyMorseArm", 1},
    {customKeyRelease("Morsing_Key"), KeyEffect::Set, "KeyMorseArm", 0},
    {customKey("Landing_Light_Switch"), KeyEffect::Toggle, "LandingLightExtendSwitch"},
    {customKey("Landing_Lamps_Left"), KeyEffect::Lower, "LandingLightSwitch", 0},
    {customKey("Landing_Lamps_Right"), KeyEffect::Raise, "LandingLightSwitch", 2},
    {customKey("Clock_Start_Knob"), KeyEffect::Cycle, "ToTStartStopReset", 3},
    {customKey("Clock_Wait_Knob"), KeyEffect::Toggle, "ToTRecordWaitKnob"},
    {customKey("Landing_Gear_Manual_Pump_Lever"), KeyEffect::Toggle, "LandingGearPumpLever"},
    {customKey("Window_Defroster"), KeyEffect::Toggle, "WindowDefrosterSwitch"},
};

// The host's magneto key events the two magneto switches stand for.
constexpr std::uint32_t kMagneto1KeyEvent = 65929;
// Sent as host key events by the Magneto1 and Magneto2 custom keys.
constexpr std::uint32_t kMagneto2KeyEvent = 65928;

}  // namespace

// Low and high blocks are each five ids wide, so they swap by ±5. Increase and decrease are each
// ten ids wide, covering normal and small steps, so they swap by ±10, and small steps stay small.
// For example, 31 (low, engine 2) becomes 36 (high, engine 2), and 44 (increase small, all
// engines) becomes 54 (decrease small, all engines). Ids below 29 or from 59 up pass through
// unchanged.
EventId swapPropellerDirection(EventId id) {
  // Blocks of five (all engines, then engines 1 to 4): low, high, increase,
  // increase small, decrease, decrease small.
  constexpr EventId kLow = 29, kHigh = 34, kIncrease = 39, kDecrease = 49, kBlocksEnd = 59;
  if (id < kLow || id >= kBlocksEnd) return id;
  if (id < kHigh) return id + (kHigh - kLow);
  if (id < kIncrease) return id - (kHigh - kLow);
  if (id < kDecrease) return id + (kDecrease - kIncrease);
  return id - (kDecrease - kIncrease);
}

// gateLever sees the incoming lever together with the last lever kept in the family state. Its
// result is then shaped by the detent read from the cockpit.
double EventsCorrin::mapThrottleLever(double lever) {
  lever = gateLever(lever, state().corrin.lastLever);
  const ThrottleGate gate{variable("ThrottleDetentPosition").get(),
                          variable("ThrottleDetentDeadzone").get(), kThrottleAtDetent};
  return throttleThroughGate(lever, gate);
}

bool EventsCorrin::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  NamedVariable& lever = variable("MixtureRatioLever1Position");
  // Lever value 0 is rich and 1 is lean, so increase means 0. An axis reading of 75 percent sets
  // 1, while exactly 50 percent sets 0. Requests the family does not handle return false, as the
  // base handler does.
  switch (mixtureRequest(event.uEventID)) {
    case MixtureRequest::Axis: lever.set(axisPercent(eventData(event)) > 50 ? 1 : 0); return true;
    case MixtureRequest::Rich:
    case MixtureRequest::Increase: lever.set(0); return true;
    case MixtureRequest::Lean:
    case MixtureRequest::Decrease: lever.set(1); return true;
    case MixtureRequest::None: return false;
  }
  return false;
}

bool EventsCorrin::onPropellerEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // Only mark 11 reverses its propeller control. For that mark the event is copied, so only the id
  // changes and the caller's event is left as it was.
  if (identity().mark() != kReversedPropellerMark)
    return EventsPlane::onPropellerEvent(event, connection);
  SIMCONNECT_RECV_EVENT swapped = event;
  swapped.uEventID = swapPropellerDirection(event.uEventID);
  return EventsPlane::onPropellerEvent(swapped, connection);
}

bool EventsCorrin::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // A gear or generator event that either of these consumes ends here, before the flap cases
  // below.
  if (onTwoPositionGear(id, variables()) || applyKeyActions(kControlKeys, id, variables()))
    return true;
  NamedVariable& flaps = variable("LandFlapsPos");
  switch (id) {
    case hostEvent("FLAPS_UP"):
    case hostEvent("FLAPS_DECR"):
      // The flaps only move from the opposite end. A repeated FLAPS_UP at 0 is consumed without
      // change, and so is any value between the ends, such as 0.5.
      if (flaps.get() == 1) flaps.set(0);
      return true;
    case hostEvent("FLAPS_DOWN"):
    case hostEvent("FLAPS_INCR"):
      if (flaps.get() == 0) flaps.set(1);
      return true;
    // The battery has no switch of its own in this cockpit.
    case hostEvent("TOGGLE_MASTER_BATTERY"): return true;
    default: return EventsPlane::onControlEvent(event, connection);
  }
}

bool EventsCorrin::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // The table runs before the magneto cases, so a table row for a key takes precedence.
  if (applyKeyActions(kKeys, id, variables())) return true;
  switch (id) {
    case customKey("Magneto1"): keyEvent(kMagneto1KeyEvent); return true;
    case customKey("Magneto2"): keyEvent(kMagneto2KeyEvent); return true;
    default: return EventsPlane::onCustomKeyEvent(event, connection);
  }
}

bool EventsCorrin::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  switch (event.uEventID) {
    case customAxis("Radiator_Flap"): {
      // Six flap positions, 0 to 5, over the axis's travel.
      const double travel = (eventData(event) + 32768.0) / 65536;
      const double flap = axisInverted(event, axisTable_) ? 1 - travel : travel;
      // Travel runs from 0 up to just under 1, so there are six steps of about 0.167. For example,
      // data 0 gives travel 0.5, and 0.5 / 0.167 ≈ 2.99 truncates to 2. Data 32767 gives 5.99,
      // which truncates to 5. Inverted, data 32767 gives 0.
      variable("Eng1_RadiatorLeverPos").set(truncateToInt32(flap / 0.167));
      return true;
    }
    case customAxis("Landing_Light_Beam"):
      // customPercent reads the axis through the configured table.
      variable("LeverLandingLightBeam").set(customPercent(event, axisTable_));
      return true;
    default: return EventsPlane::onCustomAxisEvent(event, connection);
  }
}

}  // namespace events
