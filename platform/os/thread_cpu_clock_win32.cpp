#include <windows.h>

#include <utility>

#include "platform/os/thread_cpu_clock.h"

namespace qev::os {

namespace {

HANDLE handleOf(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }

std::uint64_t hundredsOfNanoseconds(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

// GetCurrentThread is a pseudo handle that means "the caller" wherever it is
// used: a real handle lets another thread read this one's times.
ThreadCpuClock ThreadCpuClock::ofCallingThread() {
  ThreadCpuClock clock;
  HANDLE thread = nullptr;
  if (::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &thread,
                        THREAD_QUERY_LIMITED_INFORMATION, FALSE, 0)) {
    clock.native_ = reinterpret_cast<std::intptr_t>(thread);
    clock.valid_ = true;
  }
  return clock;
}

ThreadCpuClock::~ThreadCpuClock() {
  if (valid_) ::CloseHandle(handleOf(native_));
}

ThreadCpuClock::ThreadCpuClock(ThreadCpuClock&& other) noexcept
    : native_(std::exchange(other.native_, 0)), valid_(std::exchange(other.valid_, false)) {}

ThreadCpuClock& ThreadCpuClock::operator=(ThreadCpuClock&& other) noexcept {
  if (this != &other) {
    if (valid_) ::CloseHandle(handleOf(native_));
    native_ = std::exchange(other.native_, 0);
    valid_ = std::exchange(other.valid_, false);
  }
  return *this;
}

// The system counts a thread's times at its clock ticks (about 16 ms), which
// is fine enough for a budget of a second.
std::chrono::nanoseconds ThreadCpuClock::now() const {
  FILETIME created, exited, kernel, user;
  if (!valid_ || !::GetThreadTimes(handleOf(native_), &created, &exited, &kernel, &user)) return {};
  return std::chrono::nanoseconds((hundredsOfNanoseconds(kernel) + hundredsOfNanoseconds(user)) *
                                  100);
}

}  // namespace qev::os
