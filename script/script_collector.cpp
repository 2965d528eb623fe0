#include "script/script_collector.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Bytes allocated for one step, and the step's work as the interpreter
// measures it (kilobytes): the interpreter steps every kilobyte; a step here
// does the work of this many at once.
constexpr int kStepKilobytes = 64;
constexpr std::size_t kStepBytes = std::size_t{kStepKilobytes} * 1024;

// Where the collector's pause ends: the memory in use after a cycle times
// the pause (in percent) the script may have set, at most all there is.
std::size_t pauseEnd(lua_State* state, std::size_t inUse) {
  const int pause = lua_gc(state, LUA_GCSETPAUSE, 200);
  lua_gc(state, LUA_GCSETPAUSE, pause);
  const std::uint64_t end =
      std::uint64_t{inUse} / 100 * static_cast<std::uint64_t>(std::max(pause, 1));
  return end < SIZE_MAX ? static_cast<std::size_t>(end) : SIZE_MAX;
}

}  // namespace

void ScriptCollector::takeOver(lua_State* state) {
  stoppedByScript_ = false;
  cycleEnded_ = false;
  stopAgain(state, true);
}

void ScriptCollector::step(lua_State* state) {
  stepping_ = true;
  cycleEnded_ = lua_gc(state, LUA_GCSTEP, kStepKilobytes) != 0;
}

void ScriptCollector::stopAgain(lua_State* state, bool collected) {
  lua_gc(state, LUA_GCSTOP, 0);
  stepping_ = false;
  const std::size_t inUse = memory_.inUse();
  if (collected || std::exchange(cycleEnded_, false)) {
    nextStep_ = pauseEnd(state, inUse);
  } else {
    nextStep_ = inUse + kStepBytes;
  }
  memory_.setStepMark(nextStep_);
}
