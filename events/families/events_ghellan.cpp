/*
 * Handles the Ghellan family, compiled only when QEV_HOST_32BIT is false. Mixture ids 1 to 24 are
 * handled here in three blocks of eight. They drive the engine-1 lever variable and a second lever
 * that this object registers itself. All other events go first through the Ghellan-style handlers,
 * on a GhellanStyleCockpit view rebuilt for each call, and then to EventsPlane. registerEvents
 * registers the cockpit parts and the second lever before mapping events and calling the base
 * registration.
 */
#include "events/families/events_ghellan.h"

#if !QEV_HOST_32BIT

#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// The eight mixture events of one block (all engines, engine 1, engine 2),
// in client id order, applied to one lever's value; a step up from NaN gives
// full rich, a step down full lean.
double mixtureStep(EventId offset, double lever, std::int32_t data) {
  // Offsets 4 and 5 step up by 5 and by 1 within 0 to 100; offsets 6 and 7 step down by the same
  // amounts.
  switch (offset) {
    case 0:
    case 1: return withinPercent(axisPercent(data));
    case 2: return 100;
    case 3: return 0;
    case 4: return stepUp(lever, 5, 0, 100);
    case 5: return stepUp(lever, 1, 0, 100);
    case 6: return stepDown(lever, 5, 0, 100);
    default: return stepDown(lever, 1, 0, 100);
  }
}

// The lever is read, stepped and written back, so each step builds on its current value.
void moveMixture(NamedVariable& lever, EventId offset, std::int32_t data) {
  lever.set(mixtureStep(offset, lever.get(), data));
}

}  // namespace

GhellanStyleCockpit EventsGhellan::cockpit() {
  return {variables(),  cockpit_,    state().ghellan.controls, state().connectionRestarted,
          leftBrake_,   rightBrake_, elevatorWatch_,           aileronWatch_,
          rudderWatch_, axisTable_};
}

bool EventsGhellan::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  constexpr IdRange kMapped{1, 24};
  if (!kMapped.contains(event.uEventID)) return false;
  // For example, id 12 gives block 1 and offset 3, which sets engine 1's lever to full lean (0).
  // Ids 1 to 8 form block 0 and move both levers.
  const EventId block = (event.uEventID - 1) / 8;  // 0 all engines, 1 engine 1, 2 engine 2
  const EventId offset = (event.uEventID - 1) % 8;
  const std::int32_t data = eventData(event);
  if (block != 2) moveMixture(variable("Eng1_MixtureManualLever"), offset, data);
  if (block != 1) moveMixture(secondMixtureLever_, offset, data);
  return true;
}

bool EventsGhellan::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleControlEvent(parts, event, connection) ||
         EventsPlane::onControlEvent(event, connection);
}

bool EventsGhellan::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleCustomKeyEvent(parts, event) ||
         EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsGhellan::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleCustomAxisEvent(parts, event) ||
         EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsGhellan::registerEvents(HANDLE connection) {
  cockpit_.registerAll();
  secondMixtureLever_.registerAs(kSecondMixtureLeverName, 0);
  mapGhellanStyleEvents(connection);
  return EventsPlane::registerEvents(connection);
}

void EventsGhellan::update(HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  updateGhellanStyle(parts, connection);
  EventsPlane::update(connection);
}

}  // namespace events

#endif
