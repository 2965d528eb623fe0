#include "script/script_budget.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "script/script_budget_registry.h"
#include "script/script_limits.h"

using script_budget::finalizeKey;
using script_budget::finalizersKey;
using script_budget::keepUserdataMetatable;
using script_budget::libraryFinalizerKey;
using script_budget::newWeakKeyedTable;
using script_budget::proxyMetatableKey;
using script_budget::runningBudget;
using script_budget::scriptHooksKey;
using script_budget::userdataMetatablesKey;

namespace {

// The hook of a call over its budget: at the next instruction, and at the
// next function called (a library function calling back, as string.gsub
// does, runs no instruction in between).
constexpr int kArmedMask = LUA_MASKCALL | LUA_MASKCOUNT;

}  // namespace

ScriptBudget::ScriptBudget(std::chrono::milliseconds limit, CappedAllocator& memory)
    : limit_(limit), collector_(memory), callStartClock_(limit) {
  const std::chrono::duration<lua_Number> seconds = limit;
  std::snprintf(limitText_, sizeof limitText_, LUA_NUMBER_FMT, seconds.count());
  memory.onStepDue(collectionDue, this);
}

void ScriptBudget::install(lua_State* state) {
  newWeakKeyedTable(state, &scriptHooksKey);
  newWeakKeyedTable(state, &userdataMetatablesKey);
  newWeakKeyedTable(state, &finalizersKey);
  lua_pushlightuserdata(state, &finalizeKey);
  lua_pushcfunction(state, finalizeUnderBudget);
  lua_rawset(state, LUA_REGISTRYINDEX);
  lua_pushlightuserdata(state, &proxyMetatableKey);
  lua_createtable(state, 0, 1);
  lua_pushcfunction(state, setProxyMetatableField);
  lua_setfield(state, -2, "__newindex");
  lua_rawset(state, LUA_REGISTRYINDEX);

  // The files' metatable is open to the script too (getmetatable(io.stdout)).
  luaL_getmetatable(state, LUA_FILEHANDLE);
  if (lua_istable(state, -1)) {
    keepUserdataMetatable(state);
    lua_pushlightuserdata(state, &libraryFinalizerKey);
    lua_getfield(state, -2, "__gc");
    lua_rawset(state, LUA_REGISTRYINDEX);
  }
  lua_pop(state, 1);

  putHook(state, 0, 0);
  collector_.takeOver(state);
  // Started with the interpreter, so a call allocates nothing for it.
  watchdog_.start();
}

ScriptBudget::Call::Call(ScriptBudget& budget, lua_State* state, const char* name)
    : budget_(budget), enclosing_(runningBudget) {
  // The calls come from the host's thread; the clock is that thread's.
  if (!budget.clock_.valid()) budget.clock_ = qev::os::ThreadCpuClock::ofCallingThread();
  if (budget.shared_ && budget.sharedDeadline_ != std::chrono::nanoseconds::max()) {
    budget.deadline_ = budget.sharedDeadline_;
  } else {
    budget.deadline_ = budget.callStartClock_.at(std::chrono::steady_clock::now(), [&budget] {
      return budget.clock_.now();
    }) + budget.limit_;
    if (budget.shared_) budget.sharedDeadline_ = budget.deadline_;
  }
  budget.name_ = name;
  budget.ranOut_ = false;
  budget.errorFromHooksOff_ = false;
  budget.expired_.store(false);
  {
    std::lock_guard guard(budget.hookLock_);
    budget.mainThread_ = state;
    budget.running_ = state;
  }
  runningBudget = &budget;
  budget.watchdog_.watch(budget.clock_, budget.deadline_);
  if (state != nullptr && budget.collector_.dueAtCallStart()) collectionDue(&budget);
}

ScriptBudget::Call::~Call() {
  budget_.watchdog_.unwatch();
  budget_.deadline_ = std::chrono::nanoseconds::max();
  {
    std::lock_guard guard(budget_.hookLock_);
    budget_.running_ = nullptr;
    budget_.mainThread_ = nullptr;
  }
  runningBudget = enclosing_;
}

ScriptBudget* ScriptBudget::running() { return runningBudget; }

void ScriptBudget::stopWhenOver(lua_State* state) {
  if (ScriptBudget* budget = runningBudget) budget->raiseWhenOver(state);
}

ScriptBudget::Shared::Shared(ScriptBudget& budget) : budget_(budget) {
  budget.shared_ = true;
  budget.sharedDeadline_ = std::chrono::nanoseconds::max();
}

ScriptBudget::Shared::~Shared() { budget_.shared_ = false; }

// The watchdog's thread, the call over its budget: the thread running and
// the main one fire the hook at once. lua_sethook may be called from outside
// the thread it changes (as from a signal handler): the running thread takes
// the change at its next instruction, or at its own next look at the clock
// should it have set its hook back at that very moment.
void ScriptBudget::expire(void* self) {
  auto& budget = *static_cast<ScriptBudget*>(self);
  budget.expired_.store(true);
  std::lock_guard guard(budget.hookLock_);
  if (budget.running_ != nullptr) armHook(budget.running_);
  if (budget.mainThread_ != nullptr) armHook(budget.mainThread_);
}

void ScriptBudget::armHook(lua_State* thread) { lua_sethook(thread, hook, kArmedMask, 1); }

void ScriptBudget::setHook(lua_State* thread, int mask, int count) {
  std::lock_guard guard(hookLock_);
  if (ranOut_ || expired_.load()) {
    armHook(thread);
  } else {
    lua_sethook(thread, hook, mask, count);
  }
}

// The budget's hook with the events of the script's own hook: a count
// event at the script's next count when it is nearer than the next look at
// the clock, so the script's count hook comes as often as it asked. While
// the script counts, the count is never a whole clock check's: that count is
// the mark of a thread whose count nothing needs to keep (collectionDue).
void ScriptBudget::putHook(lua_State* thread, int scriptMask, int instructionsLeft) {
  const int count = instructionsLeft > 0
                        ? std::min(instructionsLeft, kInstructionsPerClockCheck - 1)
                        : kInstructionsPerClockCheck;
  if (ScriptBudget* budget = runningBudget) {
    budget->setHook(thread, scriptMask | LUA_MASKCOUNT, count);
  } else {
    lua_sethook(thread, hook, scriptMask | LUA_MASKCOUNT, count);
  }
}

// The common case reads no clock: the last reading plus the time since, the
// most CPU time the thread can have used, falls short of the deadline.
bool ScriptBudget::overBudget() {
  if (ranOut_ || expired_.load()) return true;
  const auto now = std::chrono::steady_clock::now();
  if (callStartClock_.atMost(now) < deadline_) return false;
  return callStartClock_.read(now, [this] { return clock_.now(); }) >= deadline_;
}

// Over the budget, the call fails here. From then on every instruction, in
// this thread and in the main one it returns to, fails the same way, so a
// script that catches the error (pcall, coroutine.resume) cannot go on.
// The error names the place as the interpreter's own errors do: the line of
// the script the thread was running (that of the caller, when the hook came
// at a library function's call), else the call's name. Formatted without
// allocating, for the close to give it again.
void ScriptBudget::raiseWhenOver(lua_State* state) {
  if (!overBudget()) return;
  ranOut_ = true;
  {
    std::lock_guard guard(hookLock_);
    armHook(state);
    if (mainThread_ != nullptr && mainThread_ != state) armHook(mainThread_);
  }
  lua_Debug frame;
  for (int level = 0; lua_getstack(state, level, &frame) != 0; ++level) {
    if (lua_getinfo(state, "Sl", &frame) != 0 && frame.currentline > 0) {
      std::snprintf(ranOutText_, sizeof ranOutText_, "%s:%d: script ran longer than %s s",
                    frame.short_src, frame.currentline, limitText_);
      lua_pushstring(state, ranOutText_);
      lua_error(state);
    }
  }
  std::snprintf(ranOutText_, sizeof ranOutText_, "%s: script ran longer than %s s", name_,
                limitText_);
  lua_pushstring(state, ranOutText_);
  lua_error(state);
}

// lua_resume, with the budget knowing which thread runs. The resumed thread
// is on the resuming one's stack until this returns, so it is alive while
// the watchdog may reach it.
int ScriptBudget::resumeTracked(lua_State* thread, int argumentCount) {
  ScriptBudget* budget = runningBudget;
  if (budget == nullptr) return lua_resume(thread, argumentCount);
  lua_State* resuming = nullptr;
  {
    std::lock_guard guard(budget->hookLock_);
    resuming = std::exchange(budget->running_, thread);
    if (budget->ranOut_ || budget->expired_.load()) armHook(thread);
  }
  const int status = lua_resume(thread, argumentCount);
  std::lock_guard guard(budget->hookLock_);
  budget->running_ = resuming;
  return status;
}

void ScriptBudget::hook(lua_State* state, lua_Debug* debug) {
  if (ScriptBudget* budget = runningBudget) {
    budget->errorFromHooksOff_ = false;
    budget->raiseWhenOver(state);
  }
  if (debug->event == LUA_HOOKCOUNT) collectWhenDue(state);
  callScriptHook(state, debug);
}

// The allocator, on the host's thread: the collector's next step is due, at
// the script's next instruction. Setting a hook starts its count afresh, and
// how far the count had got is not to be known: a thread whose count stands
// for the script's own count hook (see putHook) keeps it, and the step waits
// for that count's end, at most a clock check's instructions away.
void ScriptBudget::collectionDue(void* self) {
  auto& budget = *static_cast<ScriptBudget*>(self);
  std::lock_guard guard(budget.hookLock_);
  lua_State* thread = budget.running_ != nullptr ? budget.running_ : budget.mainThread_;
  if (thread != nullptr && lua_gethookcount(thread) == kInstructionsPerClockCheck)
    lua_sethook(thread, hook, lua_gethookmask(thread) | LUA_MASKCOUNT, 1);
}

// Protected-call helper: (ScriptBudget*) -> nothing.
int ScriptBudget::guardAndStep(lua_State* state) {
  auto* budget = static_cast<ScriptBudget*>(lua_touserdata(state, 1));
  lua_settop(state, 0);
  guardFinalizers(state);
  budget->collector_.step(state);
  return 0;
}

// A step of the collector, the finalizers under the budget first. A
// finalizer's error is the call's, raised once the collector is stopped
// again: from the budget's hook, so with the hooks off.
void ScriptBudget::collectWhenDue(lua_State* state) {
  ScriptBudget* budget = runningBudget;
  if (budget == nullptr || !budget->collector_.due()) return;
  const int status = lua_cpcall(state, guardAndStep, budget);
  budget->collector_.stopAgain(state, false);
  if (status == 0) return;
  budget->errorFromHooksOff_ = true;
  lua_error(state);
}

// collectgarbage as the base library's, once the finalizers it may run are
// under the budget; the interpreter's own collector stays stopped.
int ScriptBudget::collectGarbage(lua_State* state) {
  const std::string_view option = luaL_optstring(state, 1, "collect");
  guardFinalizers(state);
  const int given = lua_gettop(state);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushcclosure(state, ScriptCollector::callAndStop, 1);
  lua_insert(state, 1);
  const int status = lua_pcall(state, given, LUA_MULTRET, 0);
  if (ScriptBudget* budget = runningBudget) {
    const bool cycleEnded =
        option == "collect" || (option == "step" && status == 0 && lua_toboolean(state, -1));
    budget->collector_.scriptAsked(state, option, cycleEnded);
  } else {
    lua_gc(state, LUA_GCSTOP, 0);
  }
  if (status != 0) lua_error(state);
  return lua_gettop(state);
}
