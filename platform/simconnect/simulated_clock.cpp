#include "platform/simconnect/simulated_clock.h"

#include <algorithm>
#include <cmath>

namespace simconnect_standin {
namespace {

struct RecurringEvent {
  std::string_view name;
  double period;
};

constexpr RecurringEvent kRecurringEvents[] = {
    {"6Hz", 1.0 / 6.0},
    {"1sec", 1.0},
    {"4sec", 4.0},
};

// Frame steps such as 1/60 s do not add up exactly; without this slack the
// end of a period could land one frame late.
constexpr double kSlack = 1e-9;

// Keeps the time finite and the period counts exact however long a run is.
constexpr double kMaxStepSeconds = 86400;

double periodsEnded(double time, double period) { return std::floor(time / period + kSlack); }

}  // namespace

void SimulatedClock::advance(double seconds, std::vector<std::string_view>& due) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  seconds = std::min(seconds, kMaxStepSeconds);
  if (seconds > 0) frameRate_ = static_cast<float>(std::min(1.0 / seconds, 1e6));
  double before = now_;
  now_ += seconds;

  due.assign(1, "Frame");
  for (const auto& event : kRecurringEvents) {
    double crossed = periodsEnded(now_, event.period) - periodsEnded(before, event.period);
    int count = static_cast<int>(std::clamp(crossed, 0.0, double{kMaxEventsPerStep}));
    due.insert(due.end(), count, event.name);
  }
}

}  // namespace simconnect_standin
