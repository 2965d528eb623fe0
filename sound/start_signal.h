// Tells a sound's creator that the worker has opened the sound or given it
// up, and what CPU time the worker spent on it. The creator holds its own
// share, so the signal outlives a sound that the worker destroys right after
// signalling.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

class StartSignal {
 public:
  // Once: a sound is answered once.
  void signal(std::chrono::nanoseconds workerTime) {
    std::lock_guard guard(lock_);
    workerTime_ = workerTime;
    signalled_ = true;
    changed_.notify_all();
  }

  // Returns the worker's CPU time spent on the sound until it signalled.
  std::chrono::nanoseconds wait() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return signalled_; });
    return workerTime_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool signalled_ = false;
  std::chrono::nanoseconds workerTime_{};
};
