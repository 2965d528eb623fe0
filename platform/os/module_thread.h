// A thread the module starts for work of its own: the sound worker, the
// store's write queue, the script watchdog.
//
// On Windows the thread holds a reference to the module whose code started
// it for as long as it runs, and drops it in the call that ends the thread
// (FreeLibraryAndExitThread), so no thread ever returns into a module that
// is gone. A host that unloads the module without its deinit entry, while
// such threads run, leaves the module loaded under them; once the deinit
// entry has ended them all, the host's own FreeLibrary is the last reference
// and unloads it. Elsewhere it is a plain thread: the module's statics end
// its threads as it unloads.
#pragma once

#if !defined(_WIN32)
#include <pthread.h>
#endif

#include <cstddef>
#include <functional>

#include "platform/os/thread_cpu_clock.h"

namespace qev::os {

class ModuleThread {
 public:
  ModuleThread() = default;
  // Joins the thread.
  ~ModuleThread();
  ModuleThread(const ModuleThread&) = delete;
  ModuleThread& operator=(const ModuleThread&) = delete;

  // Runs `body` on a new thread, with a stack of `stackBytes` (0: the
  // system's default). False, and no thread started, when this one has a
  // thread already or the system gives none. Never throws; an exception
  // that leaves `body` ends the process, as one leaving a std::thread does.
  bool start(std::function<void()> body, std::size_t stackBytes = 0) noexcept;
  // Returns once the thread has ended; at once when there is none.
  void join();
  // Lets the thread end on its own; this object then has none.
  void detach();
  bool joinable() const { return started_; }
  // The CPU time the thread has used; a clock that reads 0 without a thread.
  ThreadCpuClock cpuClock() const;

 private:
#if defined(_WIN32)
  void* handle_ = nullptr;
#else
  pthread_t thread_{};
#endif
  bool started_ = false;
};

}  // namespace qev::os
