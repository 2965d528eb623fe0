// Where the collector's next step is set: 64 KB of allocation after a step
// within a cycle, and the end of the pause after a step that ended one.
#include "script/script_collector.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include "script/capped_allocator.h"
#include "script/script_limits.h"

namespace {

class ScriptCollectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state = lua_newstate(CappedAllocator::reallocate, &memory);
    ASSERT_NE(state, nullptr);
    // About 1.5 MB of live tables: a cycle takes a dozen steps.
    ASSERT_EQ(luaL_dostring(state, "kept = {} for i = 1, 20000 do kept[i] = {} end"), 0);
    lua_gc(state, LUA_GCCOLLECT, 0);
    collector.takeOver(state);
  }
  void TearDown() override { lua_close(state); }

  // `bytes` of garbage.
  void allocate(std::size_t bytes) {
    lua_newuserdata(state, bytes);
    lua_pop(state, 1);
  }

  static constexpr std::size_t kStep = 64 * 1024;
  CappedAllocator memory{kScriptMemoryCap, 0};
  ScriptCollector collector{memory};
  lua_State* state = nullptr;
};

TEST_F(ScriptCollectorTest, AStepWithinACycleIsDueAfter64KilobytesMore) {
  collector.step(state);
  collector.stopAgain(state, false);
  EXPECT_FALSE(collector.due());
  allocate(kStep - 4096);
  EXPECT_FALSE(collector.due());
  allocate(4096);
  EXPECT_TRUE(collector.due());
}

TEST_F(ScriptCollectorTest, AStepThatEndsACycleWaitsForThePause) {
  std::size_t left = 0;
  for (int step = 0; step < 1000 && left == 0; ++step) {
    collector.step(state);
    collector.stopAgain(state, false);
    const std::size_t inUse = memory.inUse();
    allocate(2 * kStep);
    if (!collector.due()) left = inUse;
  }
  ASSERT_NE(left, 0u) << "no step ended a cycle";
  // The pause ends at twice what the cycle left.
  while (!collector.due() && memory.inUse() < 4 * left) allocate(4096);
  EXPECT_GE(memory.inUse(), 2 * left);
  EXPECT_LT(memory.inUse(), 2 * left + 4096);
}

}  // namespace
