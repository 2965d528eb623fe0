// The host thread's CPU time as a call into the script starts, for the
// call's deadline.
//
// Reading the thread's CPU clock is a system call, which costs more than a
// whole frame of a sound script. A thread uses no more CPU time than time
// passes, so the last reading plus the time since then stands for it while
// that reading is recent: the deadline then comes at most a sixteenth of the
// budget late, never early.
#pragma once

#include <chrono>

class CallStartClock {
 public:
  explicit CallStartClock(std::chrono::nanoseconds budget) : reuseFor_(budget / 16) {}

  // `now` is the steady clock's time; `readCpu()` reads the thread's CPU
  // clock, only when the last reading is too old to stand for it.
  template <typename ReadCpu>
  std::chrono::nanoseconds at(std::chrono::steady_clock::time_point now, ReadCpu&& readCpu) {
    const auto sinceReading = now - lastReadingTakenAt_;
    if (!haveReading_ || sinceReading > reuseFor_) {
      lastReading_ = readCpu();
      lastReadingTakenAt_ = now;
      haveReading_ = true;
      return lastReading_;
    }
    return lastReading_ + sinceReading;
  }

 private:
  std::chrono::nanoseconds reuseFor_;
  bool haveReading_ = false;
  std::chrono::nanoseconds lastReading_{};
  std::chrono::steady_clock::time_point lastReadingTakenAt_{};
};
