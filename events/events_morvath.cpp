#include "events/events_morvath.h"

namespace events {

#if !QEV_HOST_32BIT
bool EventsMorvath::onMixtureEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the shared single-lever mixture handler.
  return EventsPlane::onMixtureEvent(event, connection);
}

bool EventsMorvath::onControlEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onControlEvent(event, connection);
}

bool EventsMorvath::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomKeyEvent(event, connection);
}

bool EventsMorvath::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::onCustomAxisEvent(event, connection);
}

bool EventsMorvath::registerEvents(HANDLE connection) {
  // TODO(events): the family's own handling.
  return EventsPlane::registerEvents(connection);
}

void EventsMorvath::update(HANDLE connection) {
  // TODO(events): the family's own handling.
  EventsPlane::update(connection);
}
#endif

}  // namespace events
