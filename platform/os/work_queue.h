// Work run on a thread of its own, one job after another in the order they
// were queued: the module's disk writes go here, so a frame never waits on
// the disk. On the real platform this is a worker thread the module starts;
// here the stand-in host can also wait until every queue in the process is
// idle, so what the jobs report lands in a known frame of its trace.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/os/module_thread.h"

namespace qev::os {
namespace control {
void waitForQueuedWork();
}

class SerialWorkQueue {
 public:
  using Job = std::function<void()>;

  SerialWorkQueue() = default;
  // Runs what is still queued, then ends the thread.
  ~SerialWorkQueue();
  SerialWorkQueue(const SerialWorkQueue&) = delete;
  SerialWorkQueue& operator=(const SerialWorkQueue&) = delete;

  // Queues `job` behind every job queued before it; the thread starts with
  // the first job. A job's exception is dropped, so one failed job neither
  // stops the queue nor the module.
  void post(Job job);
  // Returns once every job queued so far has run.
  void waitUntilIdle();

 private:
  void run();

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  ModuleThread thread_;
};

// A worker of the module's own that is not one of these queues (the sound
// worker) registers how to wait until it has handled what it was given, for
// as long as the registration lives, so the host's wait covers it too.
class IdleWaitRegistration {
 public:
  explicit IdleWaitRegistration(std::function<void()> waitUntilIdle);
  ~IdleWaitRegistration();
  IdleWaitRegistration(const IdleWaitRegistration&) = delete;
  IdleWaitRegistration& operator=(const IdleWaitRegistration&) = delete;

 private:
  std::function<void()> waitUntilIdle_;
  friend void control::waitForQueuedWork();
};

namespace control {

// Returns once every queue in the process has run what was queued on it and
// every registered worker has handled what it was given.
void waitForQueuedWork();

}  // namespace control
}  // namespace qev::os
