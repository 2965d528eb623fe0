// Bounds for the values the handlers write into levers, knobs and selectors.
// A NaN read from the panel comes out as the bound the step heads for, so a
// step always lands inside the control's range.
#pragma once

namespace events {

// The value, but no more than the bound; NaN gives the bound.
constexpr double atMost(double value, double bound) { return value < bound ? value : bound; }
// The value, but no less than the bound; NaN gives the bound.
constexpr double atLeast(double value, double bound) { return value > bound ? value : bound; }

// A step up, kept within lowest to highest; NaN gives highest.
constexpr double stepUp(double value, double step, double lowest, double highest) {
  return atLeast(atMost(value + step, highest), lowest);
}
// A step down, kept within lowest to highest; NaN gives lowest.
constexpr double stepDown(double value, double step, double lowest, double highest) {
  return atMost(atLeast(value - step, lowest), highest);
}
// A value set from event data, kept within lowest to highest.
constexpr double within(double value, double lowest, double highest) {
  return atLeast(atMost(value, highest), lowest);
}

}  // namespace events
