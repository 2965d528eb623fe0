// A call's deadline counts from the thread's CPU time at its start, which
// the clock estimates from its last reading while that is recent; the same
// reading bounds the CPU time at any moment after.
#include "script/call_start_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Calls 10 ms apart, the thread idle between them (its CPU time stands
// still, the worst case for the estimate) and then busy (its CPU time
// moves with the clock): the estimate never comes before the thread's CPU
// time, and at most a sixteenth of the budget after it, while most calls
// take no reading.
TEST(CallStartClockTest, EstimateIsNeverEarlyAndAtMostASixteenthOfTheBudgetLate) {
  constexpr std::chrono::nanoseconds kBudget = 1s;
  CallStartClock clock(kBudget);
  std::chrono::steady_clock::time_point now{10h};
  std::chrono::nanoseconds cpu = 5s;
  int readings = 0;
  const auto read = [&] {
    ++readings;
    return cpu;
  };
  int calls = 0;
  for (const bool busy : {false, true}) {
    for (int i = 0; i < 100; ++i, ++calls) {
      now += 10ms;
      if (busy) cpu += 10ms;
      const auto estimate = clock.at(now, read);
      EXPECT_GE(estimate, cpu) << "call " << calls;
      EXPECT_LE(estimate - cpu, kBudget / 16) << "call " << calls;
      // Later in the call the bound, taken without a reading, is still never
      // below the thread's CPU time.
      EXPECT_GE(clock.atMost(now + 5ms), busy ? cpu + 5ms : cpu) << "call " << calls;
    }
  }
  EXPECT_LT(readings, calls / 4);
}

}  // namespace
