// The CPU time one thread has used: the time it ran, not the time it waited
// for other threads, the disk or a turn on a core it shares. Made on the
// thread it measures, or from a ModuleThread; any thread may read it.
#pragma once

#include <chrono>
#include <cstdint>

namespace qev::os {

class ModuleThread;

class ThreadCpuClock {
 public:
  // The calling thread's clock. Without one from the system (seldom), it
  // reads 0 and never moves.
  static ThreadCpuClock ofCallingThread();

  ThreadCpuClock() = default;
  ~ThreadCpuClock();
  ThreadCpuClock(ThreadCpuClock&& other) noexcept;
  ThreadCpuClock& operator=(ThreadCpuClock&& other) noexcept;

  // The thread's CPU time so far, user and system.
  std::chrono::nanoseconds now() const;
  bool valid() const { return valid_; }

 private:
  friend class ModuleThread;
  // Takes over a clock of the system's (a handle it then closes, on Windows).
  explicit ThreadCpuClock(std::intptr_t native) : native_(native), valid_(true) {}

  // A clockid_t on POSIX, a thread handle on Windows.
  std::intptr_t native_ = 0;
  bool valid_ = false;
};

}  // namespace qev::os
