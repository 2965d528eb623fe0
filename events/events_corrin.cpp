#include "events/events_corrin.h"

namespace events {

double EventsCorrin::mapThrottleLever(double lever) {
  // TODO(events): the family's own handling.
  return EventsPlane::mapThrottleLever(lever);
}

bool EventsCorrin::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsCorrin::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsCorrin::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsCorrin::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsCorrin::onPropellerEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onPropellerEvent(event, connection);
}

void EventsCorrin::update(HANDLE connection) {
  // TODO(events): as EventsTamber.
  EventsPlane::update(connection);
}

}  // namespace events
