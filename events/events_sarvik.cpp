#include "events/events_sarvik.h"

namespace events {

bool EventsSarvik::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the shared single-lever mixture handler.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsSarvik::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsSarvik::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsSarvik::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsSarvik::registerEvents(HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::registerEvents(connection);
}

void EventsSarvik::update(HANDLE connection) {
  // TODO(events): the family's own handling.
  EventsPlane::update(connection);
}

}  // namespace events
