/*
 * Wraps one pthread with a chosen stack size. start hands the body to a static trampoline, join
 * waits for it, and the destructor joins too, so the thread cannot outlive its owner. started_
 * guards every call.
 */
#include "sound/worker_thread.h"

WorkerThread::~WorkerThread() { join(); }

bool WorkerThread::start(std::size_t stackBytes, std::function<void()> body) {
  // A second start is refused while a thread is running.
  if (started_) return false;
  // The body is stored before the thread is created, because run reads it on the new thread.
  body_ = std::move(body);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_attr_setstacksize(&attributes, stackBytes);
  started_ = pthread_create(&thread_, &attributes, &WorkerThread::run, this) == 0;
  pthread_attr_destroy(&attributes);
  return started_;
}

void WorkerThread::join() {
  if (!started_) return;
  pthread_join(thread_, nullptr);
  // Cleared so that a second join, or the destructor, does not join the same thread again.
  started_ = false;
}

std::optional<clockid_t> WorkerThread::cpuClock() const {
  clockid_t clock;
  // The clock is only asked for while a thread is running.
  if (!started_ || pthread_getcpuclockid(thread_, &clock) != 0) return std::nullopt;
  return clock;
}

void* WorkerThread::run(void* self) {
  static_cast<WorkerThread*>(self)->body_();
  return nullptr;
}
