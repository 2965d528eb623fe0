#include "platform/os/module_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <future>

namespace {

using namespace std::chrono_literals;

std::size_t callingThreadStack() {
  pthread_attr_t attributes;
  std::size_t bytes = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  pthread_attr_getstacksize(&attributes, &bytes);
  pthread_attr_destroy(&attributes);
  return bytes;
}

// The body runs on a stack of at least the size asked for, larger than the
// system's default, and join returns only once the body has ended.
TEST(ModuleThreadTest, RunsTheBodyOnItsStackAndJoinWaitsForIt) {
  for (const std::size_t asked : {std::size_t{16} << 20, std::size_t{32} << 20}) {
    qev::os::ModuleThread thread;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::size_t stack = 0;
    std::atomic<bool> ended{false};
    ASSERT_TRUE(thread.start(
        [&] {
          stack = callingThreadStack();
          released.wait();
          ended = true;
        },
        asked));
    EXPECT_TRUE(thread.joinable());
    release.set_value();
    thread.join();
    EXPECT_TRUE(ended) << asked;
    EXPECT_GE(stack, asked);
    EXPECT_FALSE(thread.joinable());
  }
}

// A thread that runs keeps its place: a second start is refused, and the
// first body alone runs. Once joined, the object starts a new one.
TEST(ModuleThreadTest, RefusesASecondStartWhileOneRuns) {
  qev::os::ModuleThread thread;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> bodies{0};
  ASSERT_TRUE(thread.start([&] {
    ++bodies;
    released.wait();
  }));
  EXPECT_FALSE(thread.start([&] { bodies += 10; }));
  release.set_value();
  thread.join();
  EXPECT_EQ(bodies, 1);
  EXPECT_FALSE(thread.cpuClock().valid());
  ASSERT_TRUE(thread.start([&] { bodies += 10; }));
  thread.join();
  EXPECT_EQ(bodies, 11);
}

// The clock reads the thread's CPU time, not the caller's, which waits: the
// thread spends more than the caller has spent all along, and then some.
TEST(ModuleThreadTest, CpuClockReadsTheThreadsTime) {
  const auto caller = qev::os::ThreadCpuClock::ofCallingThread();
  const auto target = caller.now() + 100ms;
  qev::os::ModuleThread thread;
  std::promise<void> spent;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ASSERT_TRUE(thread.start([&] {
    const auto own = qev::os::ThreadCpuClock::ofCallingThread();
    while (own.now() < target) {
    }
    spent.set_value();
    released.wait();
  }));
  spent.get_future().wait();
  const qev::os::ThreadCpuClock clock = thread.cpuClock();
  EXPECT_TRUE(clock.valid());
  EXPECT_GE(clock.now(), target);
  EXPECT_LT(caller.now(), target) << "the test's own thread spent as much: it proves nothing";
  release.set_value();
  thread.join();
}

}  // namespace
