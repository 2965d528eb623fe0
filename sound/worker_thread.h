// A joinable thread with a chosen stack size: the sound worker decodes with
// deep library call chains and gets a large stack of its own.
#pragma once

#include <pthread.h>
#include <time.h>

#include <cstddef>
#include <functional>
#include <optional>

class WorkerThread {
 public:
  WorkerThread() = default;
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // False when the thread could not be started.
  bool start(std::size_t stackBytes, std::function<void()> body);
  void join();
  bool joinable() const { return started_; }
  // The clock of the CPU time the thread has used; none when not started.
  std::optional<clockid_t> cpuClock() const;

 private:
  static void* run(void* self);

  pthread_t thread_{};
  bool started_ = false;
  std::function<void()> body_;
};
