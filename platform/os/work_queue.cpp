#include "platform/os/work_queue.h"

#include <cstddef>
#include <system_error>
#include <vector>

#include "platform/os/host_link.h"

namespace qev::os {
namespace {

// Jobs queued on any queue and not yet run, for the host's wait.
struct PendingWork {
  std::mutex lock;
  std::condition_variable done;
  std::size_t count = 0;
};

// Never destroyed: queues and workers of the module can end in the exit
// handlers, after function statics made later than their owner are gone.
PendingWork& pending() {
  static auto* p = new PendingWork;
  return *p;
}

void addPending() {
  std::lock_guard guard(pending().lock);
  ++pending().count;
}

// The registered workers; the lock is held through a wait, so a worker cannot
// end its registration while the host waits on it.
struct IdleWaits {
  std::mutex lock;
  std::vector<const IdleWaitRegistration*> registered;
};

IdleWaits& idleWaits() {
  static auto* waits = new IdleWaits;  // never destroyed, as above
  return *waits;
}

void removePending() {
  std::lock_guard guard(pending().lock);
  if (--pending().count == 0) pending().done.notify_all();
}

// In a module the stand-in host loaded on Windows, the queues and workers
// counted here are the module's alone; the host's wait covers them through
// one registration of this copy's wait, made with the first queue or worker
// and ended as the module unloads.
void joinHostWait() {
  static const struct HostWait {
    const HostLink* host = standInHost();
    HostWait() {
      if (host != nullptr) host->addIdleWait(&control::waitForQueuedWork);
    }
    ~HostWait() {
      if (host != nullptr) host->removeIdleWait(&control::waitForQueuedWork);
    }
  } wait;
}

}  // namespace

IdleWaitRegistration::IdleWaitRegistration(std::function<void()> waitUntilIdle)
    : waitUntilIdle_(std::move(waitUntilIdle)) {
  joinHostWait();
  std::lock_guard guard(idleWaits().lock);
  idleWaits().registered.push_back(this);
}

IdleWaitRegistration::~IdleWaitRegistration() {
  std::lock_guard guard(idleWaits().lock);
  std::erase(idleWaits().registered, this);
}

SerialWorkQueue::~SerialWorkQueue() {
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SerialWorkQueue::post(Job job) {
  joinHostWait();
  addPending();
  {
    std::lock_guard guard(lock_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable() && !thread_.start([this] { run(); }))
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                              "no thread for the work queue");
  }
  wake_.notify_one();
}

void SerialWorkQueue::waitUntilIdle() {
  std::unique_lock guard(lock_);
  idle_.wait(guard, [this] { return jobs_.empty() && !busy_; });
}

void SerialWorkQueue::run() {
  std::unique_lock guard(lock_);
  for (;;) {
    wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to run
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    guard.unlock();
    try {
      job();
    } catch (...) {
    }
    job = nullptr;
    removePending();
    guard.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

namespace control {

void waitForQueuedWork() {
  {
    std::lock_guard guard(idleWaits().lock);
    for (const IdleWaitRegistration* worker : idleWaits().registered) worker->waitUntilIdle_();
  }
  std::unique_lock guard(pending().lock);
  pending().done.wait(guard, [] { return pending().count == 0; });
}

}  // namespace control
}  // namespace qev::os
