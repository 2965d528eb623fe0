/*
 * Drives the Sarvik through the high-wing cockpit handlers, adding cowl flaps, its own fuel
 * selector states and elevator trim keys that this class moves itself each frame. onCustomKeyEvent
 * only records which trim key is held; update then calls sendHeldTrim, which needs the elevator
 * trim indicator that registerEvents looks up. Events left unconsumed go to the high-wing handlers
 * and then to EventsPlane.
 */
#include "events/families/events_sarvik.h"

#include "events/families/single_lever_mixture.h"
#include "events/input/host_event_map.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// Percent of cowl flap travel that each increment or decrement key moves, between the bounds 0 and
// 100.
constexpr double kCowlFlapStep = 10;
// Each frame a held trim key moves the trim by this many of the host's
// 16384 steps.
constexpr double kTrimStepPerFrame = 50;

}  // namespace

EventsSarvik::EventsSarvik(EventsContext context) : EventsPlane(context) {
  // The autopilot master is looked up once per instance here and kept as a member.
  autopilotMaster_.lookup("AUTOPILOT MASTER", "bool", 0);
}

HighWingCockpit EventsSarvik::cockpit() {
  return HighWingCockpit{variables(), state().sarvik.controls, panel_,
                         axisTable_,  autopilotMaster_,        state().shownTrimSwitch};
}

bool EventsSarvik::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever"));
}

bool EventsSarvik::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  NamedVariable& cowlFlaps = variable("Eng1_CowlFlapsLever");
  switch (event.uEventID) {
    // The Sarvik's selector states run 1 to 3, not the Pellam's 0 to 2.
    case kFuelSelectorLeft: variable("FSelSarvikState").set(1); return true;
    case kFuelSelectorAll: variable("FSelSarvikState").set(2); return true;
    case kFuelSelectorRight: variable("FSelSarvikState").set(3); return true;
    case hostEvent("KEY_COWLFLAP1_SET"):
      // stickPercent converts the raw event data and withinPercent clamps it; the radiator flap
      // axis writes this same lever.
      cowlFlaps.set(withinPercent(stickPercent(eventData(event))));
      return true;
    case hostEvent("INC_COWL_FLAPS"):
    case hostEvent("INC_COWL_FLAPS1"):
      cowlFlaps.set(stepUp(cowlFlaps.get(), kCowlFlapStep, 0, 100));
      return true;
    case hostEvent("DEC_COWL_FLAPS"):
    case hostEvent("DEC_COWL_FLAPS1"):
      cowlFlaps.set(stepDown(cowlFlaps.get(), kCowlFlapStep, 0, 100));
      return true;
    default: break;
  }
  HighWingCockpit here = cockpit();
  if (onHighWingControlEvent(here, event, connection)) return true;
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsSarvik::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  HighWingCockpit here = cockpit();
  SarvikState& sarvik = state().sarvik;
  // The trim keys run the trim through this class's own held flags, never
  // through the base's.
  switch (event.uEventID) {
    case customKey("Trim_Up"):
      pressElectricTrim(here, 2);
      // Returning true keeps these keys from the base, unlike the Pellam's; each release clears
      // only its own key's flag.
      sarvik.trimUpHeld = true;
      return true;
    case customKeyRelease("Trim_Up"):
      releaseElectricTrim(here);
      sarvik.trimUpHeld = false;
      return true;
    case customKey("Trim_Down"):
      pressElectricTrim(here, 0);
      sarvik.trimDownHeld = true;
      return true;
    case customKeyRelease("Trim_Down"):
      releaseElectricTrim(here);
      sarvik.trimDownHeld = false;
      return true;
    default: break;
  }
  if (onHighWingCustomKeyEvent(here, event)) return true;
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsSarvik::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  HighWingCockpit here = cockpit();
  switch (event.uEventID) {
    case customAxis("Elevator_Trim"):
    case customAxis("Aileron_Trim"):
      // The trims are the autopilot's while it flies.
      if (here.autopilotOn()) return true;
      // With the autopilot off, the trim axes bypass the high-wing handlers and go straight to the
      // base.
      return EventsPlane::onCustomAxisEvent(event, connection);
    case customAxis("Radiator_Flap"):
      variable("Eng1_CowlFlapsLever").set(withinPercent(customPercent(event, axisTable_)));
      return true;
    default: break;
  }
  if (onHighWingCustomAxisEvent(here, event)) return true;
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsSarvik::registerEvents(HANDLE connection) {
  panel_.registerAll();
  // sendHeldTrim reads this indicator every frame, so it has to be looked up before update runs.
  state().sarvik.elevatorTrimIndicator.lookup("ELEVATOR TRIM INDICATOR", "position", 0);
  mapHighWingEvents(connection);
  return EventsPlane::registerEvents(connection);
}

void EventsSarvik::sendHeldTrim() {
  const SarvikState& sarvik = state().sarvik;
  const auto send = [&](double step) {
    // The indicator is scaled to the host's 16384 steps and offset by one frame's step: an
    // indicator of 0.25 with Trim_Up held sends 4096 + 50 = 4146.
    keyEventWithValue(kElevatorTrimSetKey, sarvik.elevatorTrimIndicator.get() * 16384 + step);
  };
  if (sarvik.trimUpHeld) send(kTrimStepPerFrame);
  // With both keys held, both values go out in the same frame, the up step first.
  if (sarvik.trimDownHeld) send(-kTrimStepPerFrame);
}

void EventsSarvik::update(HANDLE connection) {
  HighWingCockpit here = cockpit();
  updateHighWingFlight(here, {elevatorWatch_, aileronWatch_, rudderWatch_}, connection);
  // Sent after the flight update and before the tow update, once per frame for each held key.
  sendHeldTrim();
  updateHighWingTowing(here, state().connectionRestarted, connection);
  EventsPlane::update(connection);
}

}  // namespace events
