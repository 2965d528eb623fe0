#include "events/events_tamber.h"

namespace events {

bool EventsTamber::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsTamber::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsTamber::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsTamber::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): as EventsDrevan.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

void EventsTamber::update(HANDLE connection) {
  // TODO(events): the family's own handling.
  EventsPlane::update(connection);
}

}  // namespace events
