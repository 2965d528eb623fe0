// Tells a sound's creator that the worker has opened the sound or given it
// up. The creator holds its own share, so the signal outlives a sound that
// the worker destroys right after signalling.
#pragma once

#include <condition_variable>
#include <mutex>

class StartSignal {
 public:
  void signal() {
    std::lock_guard guard(lock_);
    signalled_ = true;
    changed_.notify_all();
  }

  void wait() {
    std::unique_lock guard(lock_);
    changed_.wait(guard, [this] { return signalled_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool signalled_ = false;
};
