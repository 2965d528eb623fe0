#include "events/events_plane.h"

#include "events/control_config.h"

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

// TODO(events): a negative lever asks for the last lever again; see the
// throttle handlers.
double EventsPlane::mapThrottleLever(double lever) { return lever; }

// Families without a mixture handler hold mixture events back from the host.
bool EventsPlane::onMixtureEvent(const SIMCONNECT_RECV_EVENT&, HANDLE) { return false; }

}  // namespace events
