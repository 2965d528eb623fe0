#include "script/script_collector.h"

#include <utility>

namespace {

// Bytes allocated for one step, and the step's work as the interpreter
// measures it (kilobytes): the interpreter steps every kilobyte; a step here
// does the work of this many at once.
constexpr int kStepKilobytes = 64;
constexpr std::size_t kStepBytes = std::size_t{kStepKilobytes} * 1024;

// The collector's pause (percent of the memory in use after a cycle before
// the next starts), as the script may have set it.
std::size_t pauseOf(lua_State* state) {
  const int pause = lua_gc(state, LUA_GCSETPAUSE, 200);
  lua_gc(state, LUA_GCSETPAUSE, pause);
  return pause > 0 ? static_cast<std::size_t>(pause) : 1;
}

}  // namespace

void ScriptCollector::takeOver(lua_State* state) { stopAgain(state, true); }

void ScriptCollector::step(lua_State* state) {
  stepping_ = true;
  cycleEnded_ = lua_gc(state, LUA_GCSTEP, kStepKilobytes) != 0;
}

void ScriptCollector::stopAgain(lua_State* state, bool collected) {
  lua_gc(state, LUA_GCSTOP, 0);
  stepping_ = false;
  const std::size_t inUse = memory_.inUse();
  if (collected || std::exchange(cycleEnded_, false)) {
    nextStep_ = inUse / 100 * pauseOf(state);
  } else {
    nextStep_ = inUse + kStepBytes;
  }
  memory_.setStepMark(nextStep_);
}
