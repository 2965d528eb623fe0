// The waits inside the module's own functions, counted against a call's
// budget.
#include "script/script_budget.h"

// The deadline comes nearer by the time waited. The watchdog sleeps towards
// the deadline it was given; it is told of a nearer one once the waits add
// up to the lateness the call's start may already have (CallStartClock), so
// a script calling the module often wakes it seldom. The hook and the
// module's functions look at the moved deadline at once.
void ScriptBudget::countWait(std::chrono::nanoseconds waited) {
  if (waited <= std::chrono::nanoseconds::zero() || deadline_ == std::chrono::nanoseconds::max())
    return;
  deadline_ -= waited;
  if (shared_ && sharedDeadline_ != std::chrono::nanoseconds::max()) sharedDeadline_ -= waited;
  waitsUntold_ += waited;
  if (waitsUntold_ >= limit_ / 16) {
    waitsUntold_ = std::chrono::nanoseconds::zero();
    watchdog_.moveDeadline(deadline_);
  }
}
