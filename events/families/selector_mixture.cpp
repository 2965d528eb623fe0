/*
 * Sorts the mixture event ids by what they ask of a lever with a few fixed positions, and applies
 * them to it. mixtureRequest classifies an id by its offset within its block of eight.
 * selectorPosition counts the thresholds an axis percent exceeds. onSelectorMixture combines both
 * and uses the threshold count as the rich end.
 */
#include "events/families/selector_mixture.h"

#include "events/plane/control_terms.h"
#include "events/plane/events_context.h"
#include "events/plane/value_bounds.h"

namespace events {

MixtureRequest mixtureRequest(EventId id) {
  // The eight events for all engines, then the same eight for engine 1.
  constexpr EventId kFirst = 1;
  constexpr EventId kEngine1Last = 16;
  if (id < kFirst || id > kEngine1Last) return MixtureRequest::None;
  // Ids 1 and 9 both give offset 0, so both blocks' axis events are Axis; id 12 gives (12 - 1) % 8
  // = 3, Lean.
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

bool onSelectorMixture(const SIMCONNECT_RECV_EVENT& event, const NamedVariable& lever,
                       std::span<const double> thresholds) {
  // The rich end is the number of thresholds, so an empty span puts rich at 0, the same position
  // as lean.
  const double rich = static_cast<double>(thresholds.size());
  switch (mixtureRequest(event.uEventID)) {
    case MixtureRequest::Axis:
      lever.set(selectorPosition(axisPercent(eventData(event)), thresholds));
      return true;
    case MixtureRequest::Rich: lever.set(rich); return true;
    case MixtureRequest::Lean: lever.set(0); return true;
    // Increase and decrease move by one whole position, held between lean at 0 and rich.
    case MixtureRequest::Increase: lever.set(atMost(lever.get() + 1, rich)); return true;
    case MixtureRequest::Decrease: lever.set(atLeast(lever.get() - 1, 0)); return true;
    case MixtureRequest::None: return false;
  }
  return false;
}

}  // namespace events
