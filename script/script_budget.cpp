#include "script/script_budget.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

#include "script/script_limits.h"

namespace {

// The budget of the call now running on this thread. The hook has no context
// of its own, and the registry, the one place a state keeps its host's data,
// is open to the script through debug.getregistry: the budget is kept out of
// its reach.
thread_local ScriptBudget* runningBudget = nullptr;

// Registry keys (addresses of these variables) of the tables the hook and the
// replaced functions share:
char scriptHooksKey;         // thread -> {hook function, mask, count, instructions left}
char userdataMetatablesKey;  // metatable -> true, each a userdata's the script can reach
char finalizersKey;          // metatable -> the script's "__gc" of it
char finalizeKey;            // the one "__gc" the script's metatables hold
char proxyMetatableKey;      // the metatable of a proxy's metatable

enum ScriptHookField { kHookFunction = 1, kHookMask, kHookCount, kHookLeft };

constexpr const char* kHookEventNames[] = {"call", "return", "line", "count", "tail return"};

void pushRegistryEntry(lua_State* state, char* key) {
  lua_pushlightuserdata(state, key);
  lua_rawget(state, LUA_REGISTRYINDEX);
}

void newWeakKeyedTable(lua_State* state, char* key) {
  lua_pushlightuserdata(state, key);
  lua_newtable(state);
  lua_createtable(state, 0, 1);
  lua_pushliteral(state, "k");
  lua_setfield(state, -2, "__mode");
  lua_setmetatable(state, -2);
  lua_rawset(state, LUA_REGISTRYINDEX);
}

// The thread a debug function is about: its first argument when that is a
// thread (`*arg` 1), else the calling one (`*arg` 0).
lua_State* threadArgument(lua_State* state, int* arg) {
  if (lua_isthread(state, 1)) {
    *arg = 1;
    return lua_tothread(state, 1);
  }
  *arg = 0;
  return state;
}

void pushThreadArgument(lua_State* state, int arg) {
  if (arg == 1) {
    lua_pushvalue(state, 1);
  } else {
    lua_pushthread(state);
  }
}

// Pushes the script's hook entry of the running thread and returns true, or
// pushes nothing and returns false. Allocates nothing.
bool pushScriptHook(lua_State* state) {
  pushRegistryEntry(state, &scriptHooksKey);
  if (!lua_istable(state, -1)) {
    lua_pop(state, 1);
    return false;
  }
  lua_pushthread(state);
  lua_rawget(state, -2);
  lua_remove(state, -2);
  if (lua_istable(state, -1)) return true;
  lua_pop(state, 1);
  return false;
}

int hookField(lua_State* state, ScriptHookField field) {
  lua_rawgeti(state, -1, field);
  const auto value = static_cast<int>(lua_tointeger(state, -1));
  lua_pop(state, 1);
  return value;
}

int maskOf(const char* text, int count) {
  int mask = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == 'c') mask |= LUA_MASKCALL;
    if (*c == 'r') mask |= LUA_MASKRET;
    if (*c == 'l') mask |= LUA_MASKLINE;
  }
  return count > 0 ? mask | LUA_MASKCOUNT : mask;
}

// The hook of a call over its budget: at the next instruction, and at the
// next function called (a library function calling back, as string.gsub
// does, runs no instruction in between).
constexpr int kArmedMask = LUA_MASKCALL | LUA_MASKCOUNT;

// coroutine.status's names, by the order of CoroutineStatus.
enum CoroutineStatus { kRunning, kSuspended, kNormal, kDead };
constexpr const char* kStatusNames[] = {"running", "suspended", "normal", "dead"};

CoroutineStatus coroutineStatus(lua_State* state, lua_State* thread) {
  if (state == thread) return kRunning;
  switch (lua_status(thread)) {
    case LUA_YIELD: return kSuspended;
    case 0: {
      lua_Debug debug;
      if (lua_getstack(thread, 0, &debug) > 0) return kNormal;
      return lua_gettop(thread) == 0 ? kDead : kSuspended;
    }
    default: return kDead;
  }
}

// Stack: the metatable on top. Marks it as a userdata's.
void keepUserdataMetatable(lua_State* state) {
  pushRegistryEntry(state, &userdataMetatablesKey);
  if (lua_istable(state, -1)) {
    lua_pushvalue(state, -2);
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
  }
  lua_pop(state, 1);
}

// Replaces table[name] (the table at `table`, an absolute index) with a
// closure of `replacement` over the function it replaces.
void replaceFunction(lua_State* state, int table, const char* name, lua_CFunction replacement) {
  lua_getfield(state, table, name);
  lua_pushcclosure(state, replacement, 1);
  lua_setfield(state, table, name);
}

// Calls the replaced function (upvalue 1) with the call's arguments.
int callReplaced(lua_State* state, int resultCount) {
  const int given = lua_gettop(state);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, given, resultCount);
  return lua_gettop(state);
}

// newproxy as the base library's; a proxy's metatable is kept as a
// userdata's, and a "__gc" first given to it is under the budget at once:
// the proxy may be collected within the call that makes it.
int newproxyKept(lua_State* state) {
  lua_settop(state, 1);
  callReplaced(state, 1);
  if (lua_getmetatable(state, -1)) {
    keepUserdataMetatable(state);
    if (!lua_getmetatable(state, -1)) {
      pushRegistryEntry(state, &proxyMetatableKey);
      lua_setmetatable(state, -2);
    } else {
      lua_pop(state, 1);
    }
    lua_pop(state, 1);
  }
  return 1;
}

// debug.setmetatable as the debug library's; a table given to a userdata is
// kept as a userdata's metatable.
int setmetatableKept(lua_State* state) {
  lua_settop(state, 2);
  const bool userdataMetatable = lua_isuserdata(state, 1) && lua_istable(state, 2);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushvalue(state, 1);
  lua_pushvalue(state, 2);
  lua_call(state, 2, 1);
  if (userdataMetatable) {
    lua_pushvalue(state, 2);
    keepUserdataMetatable(state);
    lua_pop(state, 1);
  }
  return 1;
}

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

  replaceFunction(state, LUA_GLOBALSINDEX, "newproxy", newproxyKept);
  replaceFunction(state, LUA_GLOBALSINDEX, "collectgarbage", collectGarbage);
  lua_pushcfunction(state, xpcallUnderBudget);
  lua_setfield(state, LUA_GLOBALSINDEX, "xpcall");
  lua_getfield(state, LUA_GLOBALSINDEX, "debug");
  const int debug = lua_gettop(state);
  lua_pushcfunction(state, setScriptHook);
  lua_setfield(state, debug, "sethook");
  lua_pushcfunction(state, getScriptHook);
  lua_setfield(state, debug, "gethook");
  replaceFunction(state, debug, "setmetatable", setmetatableKept);
  lua_pop(state, 1);
  // The files' metatable is open to the script too (getmetatable(io.stdout)).
  luaL_getmetatable(state, LUA_FILEHANDLE);
  if (lua_istable(state, -1)) keepUserdataMetatable(state);
  lua_pop(state, 1);

  lua_getfield(state, LUA_GLOBALSINDEX, "coroutine");
  if (lua_istable(state, -1)) {
    lua_pushcfunction(state, resumeCoroutine);
    lua_setfield(state, -2, "resume");
    lua_pushcfunction(state, wrapCoroutine);
    lua_setfield(state, -2, "wrap");
  }
  lua_pop(state, 1);

  putHook(state, 0, 0);
  collector_.takeOver(state);
  // Started with the interpreter, so a call allocates nothing for it.
  watchdog_.start();
}

// Every "__gc" but finalizeUnderBudget itself moves to the finalizers'
// table, and the metatable gets finalizeUnderBudget in its place. The
// interpreter calls a finalizer with the hooks off, wherever a collection
// happens to run, and whatever it is: a C function too may call the
// script's code (tostring a "__tostring", pcall a "__call").
int ScriptBudget::guardFinalizers(lua_State* state) {
  pushRegistryEntry(state, &userdataMetatablesKey);
  pushRegistryEntry(state, &finalizersKey);
  pushRegistryEntry(state, &finalizeKey);
  const int metatables = lua_gettop(state) - 2;
  const int finalizers = metatables + 1;
  const int finalize = metatables + 2;
  if (!lua_istable(state, metatables) || !lua_istable(state, finalizers)) {
    lua_pop(state, 3);
    return 0;
  }
  lua_pushnil(state);
  while (lua_next(state, metatables) != 0) {
    lua_pop(state, 1);
    if (lua_istable(state, -1)) {
      lua_pushliteral(state, "__gc");
      lua_rawget(state, -2);
      if (!lua_isnil(state, -1) && !lua_rawequal(state, -1, finalize)) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, finalizers);
        lua_pushliteral(state, "__gc");
        lua_pushvalue(state, finalize);
        lua_rawset(state, -3);
      } else {
        lua_pop(state, 1);
      }
    }
  }
  lua_pop(state, 3);
  return 0;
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
  if (state != nullptr && budget.collector_.due()) collectionDue(&budget);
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

bool ScriptBudget::overBudget() const {
  return ranOut_ || expired_.load() || clock_.now() >= deadline_;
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

// The base library's resume of a coroutine: moves the arguments over,
// resumes it and moves its results (or its error) back. Returns their count,
// or -1 with the error on top.
int ScriptBudget::resume(lua_State* state, lua_State* thread, int argumentCount) {
  const CoroutineStatus status = coroutineStatus(state, thread);
  if (!lua_checkstack(thread, argumentCount))
    return luaL_error(state, "too many arguments to resume");
  if (status != kSuspended) {
    lua_pushfstring(state, "cannot resume %s coroutine", kStatusNames[status]);
    return -1;
  }
  lua_xmove(state, thread, argumentCount);
  lua_setlevel(state, thread);
  const int result = resumeTracked(thread, argumentCount);
  if (result == 0 || result == LUA_YIELD) {
    const int count = lua_gettop(thread);
    if (!lua_checkstack(state, count + 1)) return luaL_error(state, "too many results to resume");
    lua_xmove(thread, state, count);
    return count;
  }
  lua_xmove(thread, state, 1);
  return -1;
}

// coroutine.resume(co, ...) as the base library's.
int ScriptBudget::resumeCoroutine(lua_State* state) {
  lua_State* thread = lua_tothread(state, 1);
  luaL_argcheck(state, thread != nullptr, 1, "coroutine expected");
  const int count = resume(state, thread, lua_gettop(state) - 1);
  if (count < 0) {
    lua_pushboolean(state, 0);
    lua_insert(state, -2);
    return 2;
  }
  lua_pushboolean(state, 1);
  lua_insert(state, -(count + 1));
  return count + 1;
}

// coroutine.wrap(f) as the base library's: a function that resumes a new
// coroutine of f.
int ScriptBudget::wrapCoroutine(lua_State* state) {
  luaL_argcheck(state, lua_isfunction(state, 1) && !lua_iscfunction(state, 1), 1,
                "Lua function expected");
  lua_State* thread = lua_newthread(state);
  lua_pushvalue(state, 1);
  lua_xmove(state, thread, 1);
  lua_pushcclosure(state, resumeWrapped, 1);
  return 1;
}

// The function coroutine.wrap gives: (...) -> the coroutine's results; its
// error is raised again here, with this place before it.
int ScriptBudget::resumeWrapped(lua_State* state) {
  // debug.setupvalue can put anything in the upvalue.
  lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
  if (thread == nullptr) return luaL_error(state, "coroutine expected");
  const int count = resume(state, thread, lua_gettop(state));
  if (count < 0) {
    if (lua_isstring(state, -1)) {
      luaL_where(state, 1);
      lua_insert(state, -2);
      lua_concat(state, 2);
    }
    return lua_error(state);
  }
  return count;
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

// Also puts the thread's hook back as the script set it (after a call that
// ran out, its count is 1).
void ScriptBudget::callScriptHook(lua_State* state, const lua_Debug* debug) {
  const bool scriptHook = pushScriptHook(state);
  const int mask = scriptHook ? hookField(state, kHookMask) : 0;
  const int count = scriptHook ? hookField(state, kHookCount) : 0;
  bool due = false;
  if (debug->event == LUA_HOOKCOUNT) {
    int left = 0;
    if (count > 0) {
      left = hookField(state, kHookLeft) - lua_gethookcount(state);
      due = left <= 0;
      if (due) left = count;
      lua_pushinteger(state, left);
      lua_rawseti(state, -2, kHookLeft);
    }
    putHook(state, mask & ~LUA_MASKCOUNT, left);
  } else {
    const int event = debug->event == LUA_HOOKTAILRET ? LUA_HOOKRET : debug->event;
    due = (mask & (1 << event)) != 0;
  }
  if (!due) {
    if (scriptHook) lua_pop(state, 1);
    return;
  }
  lua_rawgeti(state, -1, kHookFunction);
  lua_remove(state, -2);
  lua_pushstring(state, kHookEventNames[debug->event]);
  if (debug->currentline >= 0) {
    lua_pushinteger(state, debug->currentline);
  } else {
    lua_pushnil(state);
  }
  runInOwnThread(state, 2, 0);
}

// Runs the function below the `argumentCount` arguments on top in a new
// coroutine, which inherits the budget's hook and, unlike the calling code,
// runs with the hooks on. Leaves `resultCount` results; its error is raised
// again here.
void ScriptBudget::runInOwnThread(lua_State* state, int argumentCount, int resultCount) {
  if (resumeInOwnThread(state, argumentCount, resultCount) == 0) return;
  // An error handler now called for it would run with the hooks off again.
  if (ScriptBudget* budget = runningBudget) budget->errorFromHooksOff_ = true;
  lua_error(state);
}

// As runInOwnThread; an error is left on top and its status returned.
int ScriptBudget::resumeInOwnThread(lua_State* state, int argumentCount, int resultCount) {
  lua_State* thread = lua_newthread(state);
  lua_insert(state, -(argumentCount + 2));
  lua_xmove(state, thread, argumentCount + 1);
  // The nesting of C calls goes on counting in the new thread, as in a
  // coroutine.resume, so a script that nests these without end fails.
  lua_setlevel(state, thread);
  const int status = resumeTracked(thread, argumentCount);
  if (status == 0) {
    lua_settop(thread, resultCount);
    luaL_checkstack(state, resultCount, "no room for the results");
    lua_xmove(thread, state, resultCount);
    lua_remove(state, -(resultCount + 1));
    return 0;
  }
  if (status == LUA_YIELD) {
    lua_pushliteral(state, "attempt to yield across metamethod/C-call boundary");
    return LUA_ERRRUN;
  }
  lua_xmove(thread, state, 1);
  return status;
}

// debug.sethook([thread,] hook, mask [, count]) as the debug library's, the
// script's hook called from the budget's.
int ScriptBudget::setScriptHook(lua_State* state) {
  int arg = 0;
  lua_State* thread = threadArgument(state, &arg);
  int mask = 0;
  int count = 0;
  const bool off = lua_isnoneornil(state, arg + 1);
  if (!off) {
    const char* text = luaL_checkstring(state, arg + 2);
    luaL_checktype(state, arg + 1, LUA_TFUNCTION);
    count = luaL_optint(state, arg + 3, 0);
    mask = maskOf(text, count);
  }
  pushRegistryEntry(state, &scriptHooksKey);
  if (!lua_istable(state, -1)) return luaL_error(state, "the hook table is gone");
  pushThreadArgument(state, arg);
  if (off) {
    lua_pushnil(state);
  } else {
    lua_createtable(state, 4, 0);
    lua_pushvalue(state, arg + 1);
    lua_rawseti(state, -2, kHookFunction);
    lua_pushinteger(state, mask);
    lua_rawseti(state, -2, kHookMask);
    lua_pushinteger(state, count);
    lua_rawseti(state, -2, kHookCount);
    lua_pushinteger(state, count);
    lua_rawseti(state, -2, kHookLeft);
  }
  lua_rawset(state, -3);
  putHook(thread, mask & ~LUA_MASKCOUNT, count);
  return 0;
}

// debug.gethook([thread]) as the debug library's: the script's own hook,
// its mask and count.
int ScriptBudget::getScriptHook(lua_State* state) {
  int arg = 0;
  threadArgument(state, &arg);
  pushRegistryEntry(state, &scriptHooksKey);
  if (lua_istable(state, -1)) {
    pushThreadArgument(state, arg);
    lua_rawget(state, -2);
  }
  if (!lua_istable(state, -1)) {
    lua_pushnil(state);
    lua_pushliteral(state, "");
    lua_pushinteger(state, 0);
    return 3;
  }
  const int mask = hookField(state, kHookMask);
  char text[4];
  char* end = text;
  if (mask & LUA_MASKCALL) *end++ = 'c';
  if (mask & LUA_MASKRET) *end++ = 'r';
  if (mask & LUA_MASKLINE) *end++ = 'l';
  *end = '\0';
  const int count = hookField(state, kHookCount);
  lua_rawgeti(state, -1, kHookFunction);
  lua_pushstring(state, text);
  lua_pushinteger(state, count);
  return 3;
}

// xpcall(f, handler) as the base library's, with the handler called through
// handlerUnderBudget.
int ScriptBudget::xpcallUnderBudget(lua_State* state) {
  luaL_checkany(state, 2);
  lua_settop(state, 2);
  lua_pushcclosure(state, handlerUnderBudget, 1);
  lua_insert(state, 1);
  const int status = lua_pcall(state, 0, LUA_MULTRET, 1);
  lua_pushboolean(state, status == 0);
  lua_replace(state, 1);
  return lua_gettop(state);
}

// The interpreter calls an error handler where the error was raised: for an
// error from the budget's hook, a finalizer or the script's hook, that is
// with the hooks off. A call over its budget keeps its error as it is (the
// handler would fail at its first instruction); an error raised with the
// hooks off has its handler run in a coroutine of its own, as a hook
// function is; any other has it called as the base library's xpcall does,
// within the budget.
int ScriptBudget::handlerUnderBudget(lua_State* state) {
  lua_settop(state, 1);
  ScriptBudget* budget = runningBudget;
  if (budget != nullptr && budget->ranOut_) return 1;
  const bool hooksOff = budget != nullptr && std::exchange(budget->errorFromHooksOff_, false);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  if (hooksOff) {
    runInOwnThread(state, 1, 1);
  } else {
    lua_call(state, 1, 1);
  }
  return 1;
}

// The "__newindex" of a proxy's metatable: (metatable, key, value) ->
// nothing. Sets the field, a "__gc" as guardFinalizers would.
int ScriptBudget::setProxyMetatableField(lua_State* state) {
  lua_settop(state, 3);
  luaL_checktype(state, 1, LUA_TTABLE);
  std::size_t length = 0;
  const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tolstring(state, 2, &length) : nullptr;
  if (key != nullptr && std::string_view(key, length) == "__gc" && !lua_isnil(state, 3)) {
    pushRegistryEntry(state, &finalizersKey);
    pushRegistryEntry(state, &finalizeKey);
    if (lua_istable(state, 4) && !lua_rawequal(state, 3, 5)) {
      lua_pushvalue(state, 1);
      lua_pushvalue(state, 3);
      lua_rawset(state, 4);
      lua_replace(state, 3);
    }
    lua_settop(state, 3);
  }
  lua_rawset(state, 1);
  return 0;
}

// The "__gc" of the script's metatables: (userdata) -> nothing. Runs the
// script's finalizer of that metatable in a coroutine of its own, a value
// that is no function as the interpreter would call it (through its
// "__call", or failing). The interpreter lets its collector run while a
// finalizer does; it is stopped here, and what the finalizer may have put on
// a metatable is under the budget before the collector's next finalizer.
// Over the budget no more of the script runs.
int ScriptBudget::finalizeUnderBudget(lua_State* state) {
  lua_settop(state, 1);
  ScriptBudget* budget = runningBudget;
  if (budget != nullptr && budget->overBudget()) return 0;
  lua_gc(state, LUA_GCSTOP, 0);
  if (!lua_getmetatable(state, 1)) return 0;
  pushRegistryEntry(state, &finalizersKey);
  if (!lua_istable(state, -1)) return 0;
  lua_pushvalue(state, 2);
  lua_rawget(state, -2);
  if (lua_isnil(state, -1)) return 0;
  lua_pushvalue(state, 1);
  const int status = resumeInOwnThread(state, 1, 0);
  guardFinalizers(state);
  if (status == 0) return 0;
  if (budget != nullptr) budget->errorFromHooksOff_ = true;
  return lua_error(state);
}
