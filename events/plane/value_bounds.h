// Bounds for the values the handlers write into levers, knobs, selectors and
// flight-control inputs. Event data outside the host's nominal ranges, or a
// variable another gauge left out of range, would otherwise be stepped or
// scaled to a position the aircraft's panel and script never expect. Where a
// NaN read from the panel lands is part of each control's behaviour, so every
// bound here says it.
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

// Where a value that is not a number lands.
enum class NanTo { kLowest, kHighest };

// The value kept within lowest to highest.
constexpr double within(double value, double lowest, double highest, NanTo nan) {
  if (value != value) return nan == NanTo::kLowest ? lowest : highest;
  return value < lowest ? lowest : (highest < value ? highest : value);
}

// A percentage lever or knob: 0 to 100, NaN counting as 0.
constexpr double withinPercent(double value) { return within(value, 0, 100, NanTo::kLowest); }

}  // namespace events
