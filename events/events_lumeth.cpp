#include "events/events_lumeth.h"

namespace events {

bool EventsLumeth::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the shared single-lever mixture handler.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsLumeth::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsLumeth::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsLumeth::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsLumeth::registerEvents(HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::registerEvents(connection);
}

void EventsLumeth::update(HANDLE connection) {
  // TODO(events): the family's own handling.
  EventsPlane::update(connection);
}

}  // namespace events
