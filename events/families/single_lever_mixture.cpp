#include "events/families/single_lever_mixture.h"

#include "events/plane/control_terms.h"
#include "events/plane/events_context.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// The eight mixture events of one block, in mapping order: all engines from
// id 1, engine 1 from id 9 (engine 2, from id 17, has no lever here).
enum class MixtureStep { kAxis, kSet, kRich, kLean, kIncr, kIncrSmall, kDecr, kDecrSmall };

constexpr EventId kAllEnginesFirst = 1;
constexpr EventId kEngine1Last = 16;
constexpr EventId kBlockSize = 8;

double leverAfter(MixtureStep step, std::int32_t data, double lever) {
  switch (step) {
    case MixtureStep::kAxis:
    case MixtureStep::kSet:
      // The set events use the axis scale too. Data beyond the host's axis
      // range would take the lever past its stops.
      return within(axisPercent(data), 0, 100, NanTo::kHighest);
    case MixtureStep::kRich: return 100;
    case MixtureStep::kLean: return 0;
    case MixtureStep::kIncr: return stepUp(lever, 5, 0, 100);
    case MixtureStep::kIncrSmall: return stepUp(lever, 1, 0, 100);
    case MixtureStep::kDecr: return stepDown(lever, 5, 0, 100);
    case MixtureStep::kDecrSmall: return stepDown(lever, 1, 0, 100);
  }
  return lever;
}

}  // namespace

bool onSingleLeverMixtureEvent(const SIMCONNECT_RECV_EVENT& event, NamedVariable& manualLever) {
  const EventId id = event.uEventID;
  if (id < kAllEnginesFirst || id > kEngine1Last) return false;
  const auto step = static_cast<MixtureStep>((id - kAllEnginesFirst) % kBlockSize);
  manualLever.set(leverAfter(step, eventData(event), manualLever.get()));
  return true;
}

}  // namespace events
