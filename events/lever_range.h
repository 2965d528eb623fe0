// Keeps a computed lever, switch or knob position inside the range its
// cockpit control can take. Event data outside the host's nominal ranges, or
// a variable another gauge left out of range, would otherwise be stepped or
// scaled to a position the aircraft's panel and script never expect.
#pragma once

#include <algorithm>
#include <cmath>

namespace events {

// The value limited to lo..hi; NaN counts as the lowest position.
inline double withinRange(double value, double lo, double hi) {
  if (std::isnan(value)) return lo;
  return std::clamp(value, lo, hi);
}

// A percentage lever or knob: 0 to 100.
inline double withinPercent(double value) { return withinRange(value, 0.0, 100.0); }

}  // namespace events
