#include "platform/os/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Jobs queued while the thread is held up run afterwards, in the order they
// were queued, and a job that throws does not stop the ones behind it.
TEST(SerialWorkQueueTest, RunsJobsInOrderPastAFailedOne) {
  qev::os::SerialWorkQueue queue;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<int> ran;
  queue.post([released] { released.wait(); });
  for (int i = 0; i < 50; ++i) {
    queue.post([&ran, i] {
      if (i == 10) throw std::runtime_error("disk gone");
      ran.push_back(i);
    });
  }
  release.set_value();
  queue.waitUntilIdle();
  ASSERT_EQ(ran.size(), 49u);
  for (std::size_t k = 1; k < ran.size(); ++k) EXPECT_LT(ran[k - 1], ran[k]);
}

// Waiting ends only once the job that is running has finished, both for the
// queue's owner and for the host waiting on every queue.
TEST(SerialWorkQueueTest, WaitsCoverTheRunningJob) {
  for (bool hostWait : {false, true}) {
    qev::os::SerialWorkQueue queue;
    std::atomic<bool> finished{false};
    std::promise<void> started;
    queue.post([&] {
      started.set_value();
      std::this_thread::sleep_for(30ms);
      finished = true;
    });
    started.get_future().wait();
    if (hostWait) {
      qev::os::control::waitForQueuedWork();
    } else {
      queue.waitUntilIdle();
    }
    EXPECT_TRUE(finished) << hostWait;
  }
}

// Ending the queue runs what is still queued: nothing handed over is lost.
TEST(SerialWorkQueueTest, EndingRunsWhatIsQueued) {
  std::atomic<int> ran{0};
  {
    qev::os::SerialWorkQueue queue;
    queue.post([] { std::this_thread::sleep_for(20ms); });
    for (int i = 0; i < 5; ++i) queue.post([&ran] { ++ran; });
  }
  EXPECT_EQ(ran, 5);
  // A queue that was never used ends without a thread to wait for.
  qev::os::SerialWorkQueue unused;
  unused.waitUntilIdle();
  qev::os::control::waitForQueuedWork();
}

}  // namespace
