/*
 * Gives the Oskil trainer the Ghellan-style cockpit handlers over its own CockpitVariables and the
 * state().oskil controls, with a single mixture lever and magneto events it maps itself. Events
 * the Ghellan-style handlers leave unconsumed go on to EventsPlane, except mixture events, which
 * never reach the base.
 */
#include "events/families/events_oskil.h"

#include <utility>

#include "events/families/ghellan_style_events.h"
#include "events/families/single_lever_mixture.h"
#include "events/input/host_event_map.h"

namespace events {

namespace {

// The 32-bit host's common map holds no magneto events, and the trainer's
// starter follows the magneto switch, so it maps them itself, observed only:
// the host turns its own switch as well.
void mapMagnetoEvents(HANDLE connection) {
  // kMagneto1Set is a fixed id, while the other three ids come from the host event map.
  const std::pair<EventId, const char*> magnetos[] = {
      {kMagneto1Set, "MAGNETO1_SET"},
      {hostEvent("MAGNETO_SET"), "MAGNETO_SET"},
      {hostEvent("MAGNETO_START"), "MAGNETO_START"},
      {hostEvent("MAGNETO1_START"), "MAGNETO1_START"},
  };
  for (const auto& [id, name] : magnetos) {
    SimConnect_MapClientEventToSimEvent(connection, id, name);
    // Passing false as the maskable flag leaves each event unmasked, so the host still acts on it
    // after this client sees it.
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, id, false);
  }
}

}  // namespace

GhellanStyleCockpit EventsOskil::cockpit() {
  return {variables(),  cockpit_,    state().oskil.controls, state().connectionRestarted,
          leftBrake_,   rightBrake_, elevatorWatch_,         aileronWatch_,
          rudderWatch_, axisTable_};
}

// Whatever onSingleLeverMixtureEvent does not consume returns false here instead of reaching
// EventsPlane::onMixtureEvent.
bool EventsOskil::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  return onSingleLeverMixtureEvent(event, variable("Eng1_MixtureManualLever"));
}

bool EventsOskil::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleControlEvent(parts, event, connection) ||
         EventsPlane::onControlEvent(event, connection);
}

bool EventsOskil::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleCustomKeyEvent(parts, event) ||
         EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsOskil::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  return onGhellanStyleCustomAxisEvent(parts, event) ||
         EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsOskil::registerEvents(HANDLE connection) {
  // The cockpit variables are registered before any event is mapped, and the magneto events are
  // mapped before the Ghellan-style ones.
  cockpit_.registerAll();
  mapMagnetoEvents(connection);
  mapGhellanStyleEvents(connection);
  return EventsPlane::registerEvents(connection);
}

void EventsOskil::update(HANDLE connection) {
  GhellanStyleCockpit parts = cockpit();
  updateGhellanStyle(parts, connection);
  EventsPlane::update(connection);
}

}  // namespace events
