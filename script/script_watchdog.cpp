#include "script/script_watchdog.h"

#include <algorithm>
#include <new>

#include "platform/os/process_forks.h"

namespace {

// Once a call is over its budget: how often the budget is told again, in case
// the script's own thread set its hook back at the same moment.
constexpr std::chrono::milliseconds kRepeatExpire{2};
// The shortest sleep before looking at the clock again.
constexpr std::chrono::milliseconds kShortestSleep{1};

}  // namespace

ScriptWatchdog::~ScriptWatchdog() {
  if (forkedAway()) {
    // The thread that waits on wake_ is not in this process, and destroying
    // a condition with a waiter waits for it: a fresh one takes its place.
    thread_.detach();
    new (&wake_) std::condition_variable;
    return;
  }
  {
    std::lock_guard guard(lock_);
    ending_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ScriptWatchdog::watch(const qev::os::ThreadCpuClock& clock,
                           std::chrono::nanoseconds deadline) {
  if (forkedAway()) return;
  std::unique_lock guard(lock_);
  // Without a thread (no memory or no thread for it now), this call goes
  // unwatched and the next one tries again.
  if (!startLocked()) return;
  clock_ = &clock;
  deadline_ = deadline;
  watching_ = true;
  if (idle_) {
    guard.unlock();
    wake_.notify_one();
  }
}

// In a child forked from the process whose thread this is, the thread is
// gone and its lock may be held for good: the child's calls go unwatched
// (the budget's hook still reads the clock).
bool ScriptWatchdog::forkedAway() const {
  return thread_.joinable() && threadForks_ != qev::os::forksSinceLoad();
}

void ScriptWatchdog::start() {
  if (forkedAway()) return;
  std::lock_guard guard(lock_);
  startLocked();
}

bool ScriptWatchdog::startLocked() {
  if (thread_.joinable()) return true;
  if (!thread_.start([this] { run(); })) return false;
  threadForks_ = qev::os::forksSinceLoad();
  return true;
}

void ScriptWatchdog::moveDeadline(std::chrono::nanoseconds deadline) {
  if (forkedAway()) return;
  {
    std::lock_guard guard(lock_);
    if (!watching_) return;
    deadline_ = deadline;
  }
  wake_.notify_one();
}

void ScriptWatchdog::unwatch() {
  if (forkedAway()) return;
  std::lock_guard guard(lock_);
  watching_ = false;
}

// A thread uses no more CPU time than time passes, so the watchdog sleeps
// for what is left of the budget and looks again: a call that waits (for
// another thread, the disk, a core shared with others) is looked at seldom.
// A deadline moved nearer wakes it.
void ScriptWatchdog::run() {
  std::unique_lock guard(lock_);
  while (!ending_) {
    if (!watching_) {
      idle_ = true;
      wake_.wait(guard);
      idle_ = false;
      continue;
    }
    const auto used = clock_->now();
    if (used >= deadline_) {
      expire_(context_);
      wake_.wait_for(guard, kRepeatExpire);
      continue;
    }
    wake_.wait_for(guard, std::max<std::chrono::nanoseconds>(deadline_ - used, kShortestSleep));
  }
}
