#include "events/plane/events_plane.h"

#include "events/input/control_config.h"

namespace events {

EventsPlane::EventsPlane(EventsContext context) : context_(context) {
  WatchedVariable* watches[] = {&rpmWatch_,        &throttleWatch_, &brakeLeftWatch_,
                                &brakeRightWatch_, &elevatorWatch_, &aileronWatch_,
                                &rudderWatch_};
  NamedVariable* watched[] = {&variable("RPM1Value"),     &variable("Throttle1Value"),
                              &variable("BrakeLValue"),   &variable("BrakeRValue"),
                              &variable("ElevatorValue"), &variable("AileronValue"),
                              &variable("RudderValue")};
  for (std::size_t i = 0; i < std::size(watches); ++i) watches[i]->variable = watched[i];

  buildAxisTable(axisTable_);
  buildShortcutTable(shortcutTable_);
  loadAxisConfig(axisTable_, shortcutTable_, identity());
}

EventsPlane::~EventsPlane() = default;

// A negative lever asks for the last lever again. The base keeps none and
// has no gate, so it answers with engine 1's lever as it stands, which
// leaves that lever unchanged when written back.
double EventsPlane::mapThrottleLever(double lever) {
  return lever < 0 ? variable("Throttle1Position").get() : lever;
}

// Families without a mixture handler hold mixture events back from the host.
bool EventsPlane::onMixtureEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }

}  // namespace events
