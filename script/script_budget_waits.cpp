// Time counted against a call's budget beside the host thread's CPU time.
#include "script/script_budget.h"

namespace {

// The deadline `by` (> 0) earlier, or the earliest time there is where that
// would be before it.
std::chrono::nanoseconds earlier(std::chrono::nanoseconds deadline, std::chrono::nanoseconds by) {
  constexpr auto earliest = std::chrono::nanoseconds::min();
  return deadline < earliest + by ? earliest : deadline - by;
}

}  // namespace

// The deadline comes nearer by the time counted. The next look at the budget
// (stopWhenOver, the hook) sees it at once; the watchdog, which sleeps
// towards the deadline it was given, is told too: a count comes with a
// request to another thread, far dearer than waking it.
void ScriptBudget::countWait(std::chrono::nanoseconds waited) {
  if (waited <= std::chrono::nanoseconds::zero() || deadline_ == std::chrono::nanoseconds::max())
    return;
  deadline_ = earlier(deadline_, waited);
  if (shared_ && sharedDeadline_ != std::chrono::nanoseconds::max())
    sharedDeadline_ = earlier(sharedDeadline_, waited);
  watchdog_.moveDeadline(deadline_);
}
