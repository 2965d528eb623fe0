// A thread that watches the CPU time of a call into the script and tells the
// budget once the call has used it up.
//
// The budget's hook looks at the clock only every few thousand instructions,
// and a library call (an operation on a string of megabytes) can run a
// million times longer than an instruction: a call made of a few such calls
// would run far past its budget between two looks. The watchdog reads the
// host thread's CPU clock from its own thread and, once the deadline has
// passed, calls `expire` (the budget then makes its hook fire at the
// script's next instruction), and again every few milliseconds until the
// call ends. It sleeps while no call runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/os/module_thread.h"
#include "platform/os/thread_cpu_clock.h"

class ScriptWatchdog {
 public:
  // Called on the watchdog's thread with the watchdog's lock held, so a call
  // cannot end (unwatch) while it runs.
  using Expire = void (*)(void* context);

  ScriptWatchdog(Expire expire, void* context) : expire_(expire), context_(context) {}
  ~ScriptWatchdog();
  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  // Starts the thread, ahead of the first call, when it can be started now.
  // Never throws.
  void start();
  // A call starts: watch `clock` until it reads `deadline`. The clock must
  // outlive the watchdog. Starts the thread when it is not running; when it
  // cannot be started the call goes unwatched (the budget's hook then looks
  // at the clock alone). Never throws: a call into the script is made
  // outside any handler.
  void watch(const qev::os::ThreadCpuClock& clock, std::chrono::nanoseconds deadline);
  // The running call's deadline came nearer: time the call asked of another
  // thread was counted against it. Never throws.
  void moveDeadline(std::chrono::nanoseconds deadline);
  // The call ended; returns once no expire for it is running.
  void unwatch();

 private:
  bool startLocked();
  bool forkedAway() const;
  void run();

  Expire expire_;
  void* context_;
  std::mutex lock_;
  std::condition_variable wake_;
  const qev::os::ThreadCpuClock* clock_ = nullptr;
  std::chrono::nanoseconds deadline_{};
  bool watching_ = false;
  bool idle_ = false;
  bool ending_ = false;
  qev::os::ModuleThread thread_;
  // The process's forks when the thread started (see forkedAway).
  unsigned threadForks_ = 0;
};
