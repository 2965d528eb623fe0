// The host thread's CPU time as a call into the script starts, for the
// call's deadline, and the most it can have grown to since.
//
// Reading the thread's CPU clock is a system call, which costs more than a
// whole frame of a sound script. A thread uses no more CPU time than time
// passes, so the last reading plus the time since then is never less than
// the thread's CPU time: while the reading is recent it stands for the CPU
// time at a call's start (the deadline then comes at most a sixteenth of the
// budget late, never early), and at any moment it tells, without a reading,
// that a deadline beyond it has not come.
#pragma once

#include <chrono>

class CallStartClock {
 public:
  explicit CallStartClock(std::chrono::nanoseconds budget) : reuseFor_(budget / 16) {}

  // `now` is the steady clock's time; `readCpu()` reads the thread's CPU
  // clock, only when the last reading is too old to stand for it.
  template <typename ReadCpu>
  std::chrono::nanoseconds at(std::chrono::steady_clock::time_point now, ReadCpu&& readCpu) {
    if (haveReading_ && now - lastReadingTakenAt_ <= reuseFor_) return atMost(now);
    return read(now, readCpu);
  }

  // Reads the thread's CPU clock at `now`, the steady clock's time.
  template <typename ReadCpu>
  std::chrono::nanoseconds read(std::chrono::steady_clock::time_point now, ReadCpu&& readCpu) {
    lastReading_ = readCpu();
    lastReadingTakenAt_ = now;
    haveReading_ = true;
    return lastReading_;
  }

  // The most CPU time the thread can have used by `now`, without a reading:
  // the last reading plus the time since. Without one, the most there is.
  std::chrono::nanoseconds atMost(std::chrono::steady_clock::time_point now) const {
    if (!haveReading_) return std::chrono::nanoseconds::max();
    return lastReading_ +
           std::chrono::duration_cast<std::chrono::nanoseconds>(now - lastReadingTakenAt_);
  }

 private:
  std::chrono::nanoseconds reuseFor_;
  bool haveReading_ = false;
  std::chrono::nanoseconds lastReading_{};
  std::chrono::steady_clock::time_point lastReadingTakenAt_{};
};
