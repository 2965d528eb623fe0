#include "platform/os/process_forks.h"

#include <pthread.h>

#include <atomic>

namespace qev::os {
namespace {

std::atomic<unsigned> forks{0};

// Runs in the child, where only the forking thread exists.
void countFork() { forks.fetch_add(1, std::memory_order_relaxed); }

const bool registered = pthread_atfork(nullptr, nullptr, countFork) == 0;

}  // namespace

unsigned forksSinceLoad() {
  static_cast<void>(registered);
  return forks.load(std::memory_order_relaxed);
}

}  // namespace qev::os
