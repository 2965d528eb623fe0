// Flight-control surfaces that a family drives itself: the pilot's input held
// within the aircraft's limits, and the aircraft's resulting surface values
// sent to the host when they move.
#pragma once

#include "events/events_plane.h"

namespace events {

// low when low > value, else the smaller of high and value; an input that is
// not a number gives high.
double limited(double value, double low, double high);

// Sends the watched surface value as this axis event (percent x 163.83,
// truncated) when it moved by more than its minimum change since last sent.
void sendSurfaceIfMoved(WatchedVariable& watch, EventId axisEvent, HANDLE connection);

}  // namespace events
