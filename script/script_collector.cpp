#include "script/script_collector.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Bytes allocated between two steps, and the least work a step does, as the
// interpreter measures it (kilobytes): the interpreter steps every kilobyte;
// a step here does the work of this many at once.
constexpr int kStepKilobytes = 64;
constexpr std::size_t kStepBytes = std::size_t{kStepKilobytes} * 1024;
// The most a step asks for: the interpreter turns it into bytes in its
// size_t, which this keeps within 32 bits. A step never does more than one
// cycle's work, however much it asks.
constexpr std::uint64_t kMostStepKilobytes = std::uint64_t{1} << 21;
// A cycle is to end with this share of the cap still free: what the estimate
// of a cycle's work below may have missed.
constexpr std::size_t kFreeShareAtCycleEnd = 16;

// A collector setting (LUA_GCSETPAUSE, LUA_GCSETSTEPMUL) as the script may
// have set it with collectgarbage: the interpreter gives it only in return
// for a new one, so it is put back at once.
int collectorSetting(lua_State* state, int setting) {
  const int value = lua_gc(state, setting, 200);
  lua_gc(state, setting, value);
  return value;
}

// Where the collector's pause ends: the memory in use after a cycle times
// the pause (in percent), at most all there is.
std::size_t pauseEnd(lua_State* state, std::size_t inUse) {
  const int pause = collectorSetting(state, LUA_GCSETPAUSE);
  const std::uint64_t end =
      std::uint64_t{inUse} / 100 * static_cast<std::uint64_t>(std::max(pause, 1));
  return end < SIZE_MAX ? static_cast<std::size_t>(end) : SIZE_MAX;
}

}  // namespace

void ScriptCollector::takeOver(lua_State* state) {
  memory_.countGrowthsFrom(kStepBytes);
  stoppedByScript_ = false;
  cycleEnded_ = false;
  stopAgain(state, true);
}

bool ScriptCollector::dueAtCallStart() {
  largestCallGrowth_ = std::max(largestCallGrowth_, memory_.takeLargeGrowths());
  const std::size_t inUse = memory_.inUse();
  const std::size_t room = inUse < memory_.cap() ? memory_.cap() - inUse : 0;
  if (room / 2 < largestCallGrowth_) fullCollectionDue_ = true;
  return due();
}

void ScriptCollector::step(lua_State* state) {
  stepping_ = true;
  if (fullCollectionDue()) {
    // Forgotten first: what the finalizers it runs ask for counts for the
    // next one.
    forgetNeeds();
    cycleEnded_ = true;
    lua_gc(state, LUA_GCCOLLECT, 0);
  } else {
    cycleEnded_ = lua_gc(state, LUA_GCSTEP, stepKilobytes_) != 0;
  }
  stopNow(state);
}

// A full collection has made what room there is; the calls from now on
// show what they need.
void ScriptCollector::forgetNeeds() {
  fullCollectionDue_ = false;
  largestCallGrowth_ = 0;
  memory_.forgetRefusal();
}

// A cycle that ends sets the interpreter's own threshold by the pause: below
// the memory in use for a pause under 100 (a script's collectgarbage
// "setpause"). Its next check, as soon as the call running the collector
// returns, would then step once more and book everything above that
// threshold as a debt, which every later step pays first: each step a
// whole cycle. Stopped before that check, no debt is made.
void ScriptCollector::stopNow(lua_State* state) { lua_gc(state, LUA_GCSTOP, 0); }

// Not through lua_call, which checks the interpreter's collector as it
// returns, before stopNow. The upvalue is the base library's function, a C
// function of no upvalues, put there when the budget was installed, before
// any code of the script ran; nothing of the script can replace it, as
// debug.setupvalue does not touch a C function's upvalues.
int ScriptCollector::callAndStop(lua_State* state) {
  const int results = lua_tocfunction(state, lua_upvalueindex(1))(state);
  stopNow(state);
  return results;
}

// The interpreter's own pace (a pause of twice the memory a cycle leaves,
// then twice as many bytes marked or swept as allocated) lets a script
// whose live data is over half the cap reach the cap before a cycle ends,
// and then every allocation fails. So the pause ends no later than halfway
// to where cycles must end, short of the cap, and each step does enough of
// the cycle's work for it to end there: half the room is left for the
// cycle, which is then spread over steps, where a pause ending at that
// point would leave one step to mark and sweep everything at once.
void ScriptCollector::stopAgain(lua_State* state, bool collected) {
  lua_gc(state, LUA_GCSTOP, 0);
  stepping_ = false;
  if (collected) forgetNeeds();
  const std::size_t inUse = memory_.inUse();
  const std::size_t cycleEnd = memory_.cap() - memory_.cap() / kFreeShareAtCycleEnd;
  if (collected || std::exchange(cycleEnded_, false)) {
    const std::size_t latestStart = inUse < cycleEnd ? inUse + (cycleEnd - inUse) / 2 : inUse;
    nextStep_ = std::max(std::min(pauseEnd(state, inUse), latestStart), inUse + kStepBytes);
  } else {
    nextStep_ = inUse + kStepBytes;
  }
  memory_.setStepMark(nextStep_);

  // A cycle's work is taken as twice the memory in use: marking all of it
  // that lives, and sweeping all of it. The interpreter does stepmul percent
  // of a kilobyte's work for each kilobyte a step asks (all of a cycle for
  // stepmul 0; a negative one is taken as 1).
  const std::uint64_t stepsLeft =
      nextStep_ < cycleEnd ? std::max<std::uint64_t>((cycleEnd - nextStep_) / kStepBytes, 1) : 1;
  const std::uint64_t workPerStep = 2 * std::uint64_t{nextStep_} / stepsLeft;
  const int stepmul = collectorSetting(state, LUA_GCSETSTEPMUL);
  const std::uint64_t workPerKilobyte =
      std::max<std::uint64_t>(1024 * static_cast<std::uint64_t>(std::max(stepmul, 1)) / 100, 1);
  const std::uint64_t kilobytes = stepmul == 0 ? kStepKilobytes : workPerStep / workPerKilobyte + 1;
  stepKilobytes_ =
      static_cast<int>(std::clamp<std::uint64_t>(kilobytes, kStepKilobytes, kMostStepKilobytes));
}

void ScriptCollector::scriptAsked(lua_State* state, std::string_view option, bool cycleEnded) {
  if (option == "stop") stoppedByScript_ = true;
  if (option == "restart") stoppedByScript_ = false;
  if (option == "collect" || option == "step") {
    cycleEnded_ = cycleEnded;
    stopAgain(state, option == "collect");
  } else if (option == "restart") {
    // The interpreter's own collector restarted; the step due while it was
    // stopped comes now.
    lua_gc(state, LUA_GCSTOP, 0);
    memory_.setStepMark(nextStep_);
  }
}
