/*
 * Holds an input between two bounds, and sends a watched surface value to the host as an axis
 * event once it has moved more than its minimum change since the last send.
 */
#include "events/flight_surfaces.h"

#include <algorithm>
#include <cmath>

#include "events/control_terms.h"

namespace events {

double limited(double value, double low, double high) {
  return low > value ? low : std::min(high, value);
}

void sendSurfaceIfMoved(WatchedVariable& watch, EventId axisEvent, HANDLE connection) {
  const double value = watch.variable->get();
  if (!(std::abs(value - watch.lastSent) > watch.minChange)) return;
  watch.lastSent = value;
  transmitToHost(connection, axisEvent, truncateToInt32(value * 163.83));
}

}  // namespace events
