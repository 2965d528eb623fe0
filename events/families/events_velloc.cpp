/*
 * Handles the Velloc's flight controls with its two control locks, the brakes with a parking-brake
 * lever, a two-position gear lever, key tables and its cockpit axes, and maps the throttle lever
 * through a gate with a detent. The rudder takes no direct route to the host: its axis and keys
 * only set RudderPosition, and update sends RudderValueVelloc each frame. Anything not consumed
 * falls through to EventsPlane.
 */
#include "events/families/events_velloc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "events/families/axis_inversion.h"
#include "events/families/parking_brake_lever.h"
#include "events/families/selector_mixture.h"
#include "events/families/throttle_gate.h"
#include "events/families/two_position_gear.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/key_actions.h"
#include "events/plane/value_bounds.h"

namespace events {
namespace {

// Full throttle below the detent is 93 percent; war emergency power is the rest.
constexpr double kThrottleAtDetent = 93;
// Lean below a quarter of the axis, rich above three quarters.
constexpr std::array<double, 2> kMixtureThresholds{25, 75};
// Highest LandFlapsPos; the flaps lever axis uses the same range of 0 to 5.
constexpr double kFlapsDown = 5;
// The mark whose avionics master key is passed on to the host.
constexpr std::int32_t kCivilianMark = 99;
// Under a control lock only deflections smaller than this get through.
constexpr std::int64_t kLockedDeflection = 2000;

constexpr KeyAction kControlKeys[] = {
    {hostEvent("FLAPS_UP"), KeyEffect::Set, "LandFlapsPos", 0},
    {hostEvent("FLAPS_DOWN"), KeyEffect::Set, "LandFlapsPos", kFlapsDown},
    {hostEvent("FLAPS_INCR"), KeyEffect::Raise, "LandFlapsPos", kFlapsDown},
    {hostEvent("FLAPS_DECR"), KeyEffect::Lower, "LandFlapsPos", 0},
    {hostEvent("ANTI_ICE_TOGGLE"), KeyEffect::SwitchTo100, "Eng1_CarbHeatSwitch"},
    {hostEvent("ENGINE_PRIMER"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("TOGGLE_PRIMER"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("TOGGLE_PRIMER1"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("TOGGLE_PRIMER2"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("TOGGLE_PRIMER3"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("TOGGLE_PRIMER4"), KeyEffect::Toggle, "Eng1_PrimerSwitch"},
    {hostEvent("RELEASE_DROP_TANK_ALL"), KeyEffect::Toggle, "DropTanksReleaseKey"},
    {hostEvent("RELEASE_DROP_TANK_1"), KeyEffect::Toggle, "DropTankLeftReleaseKey"},
    {hostEvent("RELEASE_DROP_TANK_2"), KeyEffect::Toggle, "DropTankRightReleaseKey"},
};

// Any reading of 0.5 or more counts as locked, and so does NaN, since it fails the comparison.
bool locked(NamedVariable& lock) { return !(lock.get() < 0.5); }

bool largeDeflection(std::int32_t data) {
  // Widening to 64 bits before abs keeps the most negative 32-bit value from overflowing.
  return std::abs(static_cast<std::int64_t>(data)) >= kLockedDeflection;
}

}  // namespace

double EventsVelloc::mapThrottleLever(double lever) {
  lever = gateLever(lever, state().velloc.lastLever);
  // The safety wire keeps the deadzone out of the way of war emergency power.
  const bool wireBroken = std::abs(variable("ThrottleGateWepWire").get()) > 0.5;
  const ThrottleGate gate{variable("ThrottleDetentPosition").get(),
                          wireBroken ? 0.0 : variable("ThrottleDetentDeadzone").get(),
                          kThrottleAtDetent};
  return throttleThroughGate(lever, gate);
}

bool EventsVelloc::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  return onSelectorMixture(event, variable("MixtureRatioLever1Position"), kMixtureThresholds);
}

void EventsVelloc::raiseRudderPosition(double limit, double step) {
  NamedVariable& rudder = variable("RudderPosition");
  // atMost caps the result, so with the lock on, a rudder already past the limit is pulled back to
  // it in one press.
  rudder.set(atMost(rudder.get() + step, limit));
}

void EventsVelloc::lowerRudderPosition(double limit, double step) {
  NamedVariable& rudder = variable("RudderPosition");
  rudder.set(atLeast(rudder.get() - step, limit));
}

bool EventsVelloc::onFlightControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const std::int32_t data = eventData(event);
  const bool rudderLocked = locked(variable("ControlLock1"));
  const bool sticksLocked = locked(variable("ControlLock2"));
  switch (event.uEventID) {
    case kAxisRudderSet:
      // The host gets the rudder from update, from the family's own rudder value.
      if (!(rudderLocked && largeDeflection(data)))
        variable("RudderPosition").set(stickPercent(data));
      return true;
    case kAxisElevatorSet:
    case kAxisAileronsSet:
      // Under the stick lock a large deflection is consumed and dropped, so neither the variable
      // nor the host hears of it.
      if (sticksLocked && largeDeflection(data)) return true;
      (event.uEventID == kAxisElevatorSet ? variable("ElevatorPosition")
                                          : variable("AileronPosition"))
          .set(stickPercent(data));
      // Elevator and ailerons go to the host at once with the raw data, unlike the rudder.
      transmitToHost(connection, event.uEventID, data);
      return true;
    // Each key press moves the rudder by 10; with the rudder lock on, it stops at 10 or -10
    // instead of 100 or -100.
    case hostEvent("RUDDER_LEFT"): raiseRudderPosition(rudderLocked ? 10 : 100, 10); return true;
    case hostEvent("RUDDER_RIGHT"): lowerRudderPosition(rudderLocked ? -10 : -100, 10); return true;
    case hostEvent("CENTER_AILER_RUDDER"):
    case hostEvent("RUDDER_CENTER"): variable("RudderPosition").set(0); return true;
    default: return false;
  }
}

bool EventsVelloc::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // Flight controls come first, so the locks filter the axes before any other handler or the base
  // can see them.
  if (onFlightControlEvent(event, connection) ||
      onParkingBrakeLeverBrakes(event, connection, leftBrake_, rightBrake_, variables()) ||
      onTwoPositionGear(id, variables()) || applyKeyActions(kControlKeys, id, variables()))
    return true;
  if (id == hostEvent("TOGGLE_AVIONICS_MASTER")) {
    // Only the civilian version has an avionics master for the host to work.
    if (identity().mark() == kCivilianMark)
      transmitToHost(connection, hostEvent("TOGGLE_AVIONICS_MASTER"), 0);
    return true;
  }
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsVelloc::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const std::int32_t data = eventData(event);
  const bool inverted = axisInverted(event, axisTable_);
  const double plain = customPercent(data, false);
  const double percent = customPercent(data, inverted);
  switch (event.uEventID) {
    case customAxis("Gear_Lever"): {
      // Truncation splits the lever at halfway: plain readings below 50 give 0, readings from 50
      // up give 1, and inversion flips the result.
      const double n = std::min(1, truncateToInt32(plain / 50));
      variable("LandingGearLeverPos").set(inverted ? 1 - n : n);
      return true;
    }
    case customAxis("Flaps_Lever"): {
      // A plain reading of 50 gives 50 / 16.66 ≈ 3.0, so 3; near full travel the quotient reaches
      // 6 and min holds it at 5.
      const double n = std::min(5, truncateToInt32(plain / 16.66));
      variable("LandFlapsPos").set(inverted ? 5 - n : n);
      return true;
    }
    case customAxis("Carb_Air_Lever"): variable("Eng1_CarbAirSwitch").set(percent); return true;
    case customAxis("Carb_Heat_Lever"): variable("Eng1_CarbHeatSwitch").set(percent); return true;
    case customAxis("Gunsight_Tgt_Distance"):
      variable("GunsightRangeGrip").set(percent);
      return true;
    case customAxis("Gunsight_Tgt_Wingspan"):
      variable("GunsightSpanKnob").set(percent);
      return true;
    // Centres the knob on 0, so half travel reads 0.
    case customAxis("AP_Roll"): variable("ApRollKnob").set(percent - 50); return true;
    case customAxis("AP_Pitch"): {
      // The pitch wheel's own scale: 327.78, so full travel stops just short of 100.
      const double q = (data + 32768.0) / 327.78;
      variable("ApPitchWheelKnob").set((inverted ? 200 - q : q) - 100);
      return true;
    }
    default: return EventsPlane::onCustomAxisEvent(event, connection);
  }
}

void EventsVelloc::update(HANDLE connection) {
  // Scales the family's rudder value to host units: 100 becomes 16383, and -100 becomes -16383.
  transmitValueToHost(connection, kAxisRudderSet, variable("RudderValueVelloc").get() * 163.83);
  EventsPlane::update(connection);
}

}  // namespace events
