// Where the collector's next step is set: 64 KB of allocation after a step
// within a cycle, and the end of the pause after a step that ended one.
#include "script/script_collector.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <memory>
#include <string>

#include "script/capped_allocator.h"
#include "script/script_limits.h"

namespace {

class ScriptCollectorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (state != nullptr) lua_close(state);
  }

  // A state whose memory is capped at `cap`, holding `tables` small live
  // tables (about 75 bytes each), fully collected, its collector taken over.
  void start(std::size_t cap, int tables) {
    memory = std::make_unique<CappedAllocator>(cap, 0);
    collector = std::make_unique<ScriptCollector>(*memory);
    state = lua_newstate(CappedAllocator::reallocate, memory.get());
    ASSERT_NE(state, nullptr);
    const std::string kept =
        "kept = {} for i = 1, " + std::to_string(tables) + " do kept[i] = {} end";
    ASSERT_EQ(luaL_dostring(state, kept.c_str()), 0);
    lua_gc(state, LUA_GCCOLLECT, 0);
    collector->takeOver(state);
  }

  // `bytes` of garbage.
  void allocate(std::size_t bytes) {
    lua_newuserdata(state, bytes);
    lua_pop(state, 1);
  }

  // A step as the budget makes it.
  void step() {
    collector->step(state);
    collector->stopAgain(state, false);
  }

  // Steps, with a step's worth of garbage after each, until one ends a
  // cycle: the next step is then not due after two steps' worth. Returns
  // how many steps that took (0: none ended one in `most`).
  int stepsToTheCyclesEnd(int most) {
    for (int steps = 1; steps <= most; ++steps) {
      step();
      allocate(2 * kStep);
      if (!collector->due()) return steps;
    }
    return 0;
  }

  static constexpr std::size_t kStep = 64 * 1024;
  std::unique_ptr<CappedAllocator> memory;
  std::unique_ptr<ScriptCollector> collector;
  lua_State* state = nullptr;
};

TEST_F(ScriptCollectorTest, AStepWithinACycleIsDueAfter64KilobytesMore) {
  // About 1.5 MB of live tables: a cycle takes a dozen steps.
  start(kScriptMemoryCap, 20000);
  step();
  EXPECT_FALSE(collector->due());
  allocate(kStep - 4096);
  EXPECT_FALSE(collector->due());
  allocate(4096);
  EXPECT_TRUE(collector->due());
}

TEST_F(ScriptCollectorTest, AStepThatEndsACycleWaitsForThePause) {
  start(kScriptMemoryCap, 20000);
  std::size_t left = 0;
  for (int steps = 0; steps < 1000 && left == 0; ++steps) {
    step();
    const std::size_t inUse = memory->inUse();
    allocate(2 * kStep);
    if (!collector->due()) left = inUse;
  }
  ASSERT_NE(left, 0u) << "no step ended a cycle";
  // The pause ends at twice what the cycle left.
  while (!collector->due() && memory->inUse() < 4 * left) allocate(4096);
  EXPECT_GE(memory->inUse(), 2 * left);
  EXPECT_LT(memory->inUse(), 2 * left + 4096);
}

// Live data over half of what may be in use where a cycle must end (short
// of the cap): the interpreter's pause, twice what a cycle left, would end
// past that point, and the next cycle would be one step, a whole mark and
// sweep of the live data in one frame. The pause ends halfway there
// instead, and the cycle after it is spread over many steps.
TEST_F(ScriptCollectorTest, ACycleOfMuchLiveDataIsSpreadOverSteps) {
  // About 2.2 MB of live tables; cycles end by 3.75 MB.
  start(std::size_t{4} << 20, 30000);
  ASSERT_NE(stepsToTheCyclesEnd(1000), 0) << "no step ended a cycle";
  const std::size_t left = memory->inUse();
  while (!collector->due() && memory->inUse() < memory->cap() - kStep) allocate(4096);
  ASSERT_TRUE(collector->due()) << "the pause did not end before the cap";
  EXPECT_LT(memory->inUse(), left + (memory->cap() - left) / 2);
  // Not one step; the collector's estimate of a cycle's work, on the
  // high side for small tables, makes it five.
  EXPECT_GE(stepsToTheCyclesEnd(1000), 3);
  EXPECT_LT(memory->inUse(), memory->cap());
}

}  // namespace
