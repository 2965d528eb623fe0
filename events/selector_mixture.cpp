#include "events/selector_mixture.h"

namespace events {

MixtureRequest mixtureRequest(EventId id) {
  // The eight events for all engines, then the same eight for engine 1.
  constexpr EventId kFirst = 1;
  constexpr EventId kEngine1Last = 16;
  if (id < kFirst || id > kEngine1Last) return MixtureRequest::None;
  switch ((id - kFirst) % 8) {
    case 0: return MixtureRequest::Axis;
    case 2: return MixtureRequest::Rich;
    case 3: return MixtureRequest::Lean;
    case 4:
    case 5: return MixtureRequest::Increase;
    case 6:
    case 7: return MixtureRequest::Decrease;
    default: return MixtureRequest::None;  // the set events
  }
}

double selectorPosition(double axisPercent, std::span<const double> thresholds) {
  double position = 0;
  for (double threshold : thresholds)
    if (axisPercent > threshold) ++position;
  return position;
}

}  // namespace events
