/*
 * Reads a thread's CPU time from the POSIX clock id that pthread_getcpuclockid gives for the
 * calling thread. now passes the id to clock_gettime and returns zero if the clock is invalid or
 * the read fails. An id needs no release: the destructor does nothing, and a move hands the id
 * over and leaves the source invalid.
 */
#include "platform/os/thread_cpu_clock.h"

#include <pthread.h>
#include <time.h>

#include <utility>

namespace qev::os {

// A clock id of another thread stays readable from any thread of the process.
ThreadCpuClock ThreadCpuClock::ofCallingThread() {
  ThreadCpuClock clock;
  clockid_t id;
  if (pthread_getcpuclockid(pthread_self(), &id) == 0) {
    clock.native_ = static_cast<std::intptr_t>(id);
    clock.valid_ = true;
  }
  return clock;
}

ThreadCpuClock::~ThreadCpuClock() = default;

ThreadCpuClock::ThreadCpuClock(ThreadCpuClock&& other) noexcept
    : native_(std::exchange(other.native_, 0)), valid_(std::exchange(other.valid_, false)) {}

ThreadCpuClock& ThreadCpuClock::operator=(ThreadCpuClock&& other) noexcept {
  native_ = std::exchange(other.native_, 0);
  valid_ = std::exchange(other.valid_, false);
  return *this;
}

std::chrono::nanoseconds ThreadCpuClock::now() const {
  timespec time{};
  if (!valid_ || clock_gettime(static_cast<clockid_t>(native_), &time) != 0) return {};
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace qev::os
