// The handler of the host's control events for the aircraft that is loaded.
// EventsPlane gives every family the common behaviour; each family class
// overrides some of its nine operations and passes every event it does not
// handle on to the operation of the same slot here. The events gauge makes
// one with createEventsObject and replaces it on every watchdog restart.
#pragma once

#include <cstdint>

#include "bridge/named_variable.h"
#include "events/input/custom_tables.h"
#include "events/plane/events_context.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// The key-driven state of one wheel brake.
struct BrakeKeyState {
  double level = 0;  // ramps 0 to 100 while braking, rests at -5
  std::int32_t framesSinceKey = 0;
  bool active = false;      // a brake key started the ramp and it has not timed out
  bool axisDriven = false;  // a brake axis was seen: the keys no longer start the ramp
};

// A named variable whose changes are sent to the host.
struct WatchedVariable {
  NamedVariable* variable = nullptr;  // a common named variable; not owned
  double lastSent = 4294967295.0;     // so the first update always sends
  double minChange = 0.1;
};

class EventsPlane {
 public:
  explicit EventsPlane(EventsContext context);
  virtual ~EventsPlane();
  EventsPlane(const EventsPlane&) = delete;
  EventsPlane& operator=(const EventsPlane&) = delete;

  // The operations, in slot order. The handlers return true when they acted
  // on the event.
  virtual double mapThrottleLever(double lever);
  virtual bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool onPropellerEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool onThrottleEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection);
  virtual bool registerEvents(HANDLE connection);
  virtual void update(HANDLE connection);

  AxisTable& axisTable() { return axisTable_; }
  ShortcutTable& shortcutTable() { return shortcutTable_; }
  const BrakeKeyState& leftBrake() const { return leftBrake_; }
  const BrakeKeyState& rightBrake() const { return rightBrake_; }

 protected:
  NamedVariable& variable(CommonName name) { return context_.variables[name.index]; }
  CommonVariables& variables() { return context_.variables; }
  const AircraftIdentity& identity() const { return context_.identity; }
  ControlState& state() { return context_.state; }
  // The rudder's deflection (-1 to 1), read every frame the brakes are free:
  // the host's variable and units enums are looked up on the first read only.
  double rudderPosition();

  BrakeKeyState leftBrake_;
  BrakeKeyState rightBrake_;
  WatchedVariable rpmWatch_;
  WatchedVariable throttleWatch_;
  WatchedVariable brakeLeftWatch_;
  WatchedVariable brakeRightWatch_;
  WatchedVariable elevatorWatch_;
  WatchedVariable aileronWatch_;
  WatchedVariable rudderWatch_;
  AxisTable axisTable_;
  ShortcutTable shortcutTable_;

 private:
  EventsContext context_;
  AircraftVariable rudder_;
  bool rudderLookedUp_ = false;
};

}  // namespace events
