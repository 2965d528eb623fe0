#include "events/events_fennic.h"

namespace events {

bool EventsFennic::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the shared single-lever mixture handler.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsFennic::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsFennic::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsFennic::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsFennic::registerEvents(HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::registerEvents(connection);
}

void EventsFennic::update(HANDLE connection) {
  // TODO(events): the family's own handling.
  EventsPlane::update(connection);
}

}  // namespace events
