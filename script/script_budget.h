// The time budget of a call into the aircraft script, kept where the script
// cannot take it away.
//
// The budget counts the CPU time of the host's thread: the time the script
// runs, its library calls and the module's functions it calls included, but
// not the time the thread waits (the disk, a lock, another thread, or its
// turn on a core the machine shares), so what a call costs does not depend
// on how busy the machine is. What the call asked of another thread and
// waited for counts by that thread's CPU time spent on it, handed back with
// the answer (countWait): the sound worker's, opening a sound.
//
// The budget is a debug hook that looks at the clock every few thousand
// instructions, and a watchdog thread that makes the hook fire at the next
// instruction, or the next function called, once the budget is used up.
// Lua 5.1 lets a script reach around such a hook: it can replace or remove
// it (debug.sethook, in any coroutine), and it runs code with every hook
// switched off in three places: the error handler of an error raised from a
// hook, a hook function itself and a "__gc" finalizer. So the hook is put on
// the interpreter for good (every coroutine inherits it), the script's own
// hooks are called from it, and code of the script that would run with the
// hooks off runs in a coroutine of its own, where they are on; the garbage
// collector, which runs the finalizers, runs only where the budget steps it.
// The budget knows which coroutine runs (it resumes them), so the watchdog
// can reach the one running.
#pragma once

#include <atomic>
#include <chrono>
#include <lua.hpp>
#include <mutex>

#include "platform/os/thread_cpu_clock.h"
#include "script/call_start_clock.h"
#include "script/capped_allocator.h"
#include "script/script_collector.h"
#include "script/script_watchdog.h"

class ScriptBudget {
 public:
  // `memory` is the interpreter's: the budget steps its garbage collector.
  ScriptBudget(std::chrono::milliseconds limit, CappedAllocator& memory);
  ScriptBudget(const ScriptBudget&) = delete;
  ScriptBudget& operator=(const ScriptBudget&) = delete;

  // For a new interpreter, inside a protected call (it allocates), after the
  // libraries' guards: puts the budget's hook on the state and takes over its
  // garbage collector.
  void install(lua_State* state);

  // The budget's versions of the library functions through which the
  // script's code could run outside it (with the hooks off, or in a
  // collection the budget did not step), or a userdata's metatable escape
  // it. Each library's guards put them in its table
  // (script/*_library_guards.cpp); "over" marks a version that calls the
  // library's own as its upvalue 1 (wrapLibraryField), the others replace it.
  static int collectGarbage(lua_State* state);     // over collectgarbage
  static int newproxyKept(lua_State* state);       // over newproxy
  static int xpcallUnderBudget(lua_State* state);  // xpcall
  static int setScriptHook(lua_State* state);      // debug.sethook
  static int getScriptHook(lua_State* state);      // debug.gethook
  static int setmetatableKept(lua_State* state);   // over debug.setmetatable
  static int resumeCoroutine(lua_State* state);    // coroutine.resume
  static int wrapCoroutine(lua_State* state);      // coroutine.wrap

  // Protected-call helper: (nothing) -> nothing. Makes every "__gc" the
  // script has given a userdata so far run under the budget, whatever value
  // it is: a library function (tostring, pcall, error) calls the script's
  // own code as readily as a function of the script. The budget does this
  // before every step of the collector; the interpreter's close does it
  // once more first.
  static int guardFinalizers(lua_State* state);

  // One call into the script, from construction to destruction, run within
  // the budget. `state` is the interpreter's main thread; null for its
  // close, where the script runs only in its finalizers' own coroutines
  // (the main thread is freed before the call ends).
  class Call {
   public:
    Call(ScriptBudget& budget, lua_State* state, const char* name);
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    ScriptBudget& budget_;
    ScriptBudget* enclosing_;
  };

  // While one lives, the calls into the script share one budget, counted
  // from the start of the first: the calls the module makes for one frame.
  // The CPU time the host's thread spends between them counts too.
  class Shared {
   public:
    explicit Shared(ScriptBudget& budget);
    ~Shared();
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

   private:
    ScriptBudget& budget_;
  };

  // After a full collection the module itself made with lua_gc (before the
  // unload's save): the interpreter's own collector, which that restarted,
  // stopped again and the next step set. Allocates nothing.
  void collectionDone(lua_State* state) { collector_.stopAgain(state, true); }

  // The budget of the call running on this thread, null outside any.
  static ScriptBudget* running();
  // From the module's own code running inside a call (reading the script's
  // table, a function of the module the script called): fails the call, as
  // the hook does, once its budget is spent, also right after a countWait
  // that spent it. Reads the thread's CPU clock only when the deadline is
  // within the CPU time the thread may have used (see overBudget).
  static void stopWhenOver(lua_State* state);
  // Time that counts against the running call's budget as the host thread's
  // CPU time does: what the call asked of another thread and waited for, by
  // the CPU time that thread spent on it. Nothing outside a call. Allocates
  // nothing.
  void countWait(std::chrono::nanoseconds waited);
  // The host thread's CPU time, as the budget counts it: a system call, for
  // the library calls that wait for another program, never the frame's path.
  std::chrono::nanoseconds hostCpuTime() const { return clock_.now(); }

  // Whether the last call ran out of its budget, and its error's text:
  // "FILE:LINE: script ran longer than 1 s", with the line of the script it
  // was running, or the call's name in place of the place when it ran none.
  bool ranOut() const { return ranOut_; }
  const char* ranOutText() const { return ranOutText_; }
  // The budget in seconds, as the script's error gives it: "1", "0.05".
  const char* limitText() const { return limitText_; }

 private:
  static void hook(lua_State* state, lua_Debug* debug);
  static void putHook(lua_State* thread, int scriptMask, int instructionsLeft);
  static void expire(void* self);
  static int resumeWrapped(lua_State* state);
  static int resume(lua_State* state, lua_State* thread, int argumentCount);
  static int resumeTracked(lua_State* thread, int argumentCount);
  // Every hook the budget puts goes through here: with the call over its
  // budget, the hook fires at once instead.
  void setHook(lua_State* thread, int mask, int count);
  // With hookLock_ held.
  static void armHook(lua_State* thread);
  static void callScriptHook(lua_State* state, const lua_Debug* debug);
  static void runInOwnThread(lua_State* state, int argumentCount, int resultCount);
  static int resumeInOwnThread(lua_State* state, int argumentCount, int resultCount);
  static void collectionDue(void* self);
  static int guardAndStep(lua_State* state);
  static void collectWhenDue(lua_State* state);
  // The watchdog's word, or the clock's, read only when the deadline is
  // within the CPU time the thread may have used.
  bool overBudget();
  static int handlerUnderBudget(lua_State* state);
  static int finalizeUnderBudget(lua_State* state);
  static int setProxyMetatableField(lua_State* state);
  void raiseWhenOver(lua_State* state);

  std::chrono::milliseconds limit_;
  char limitText_[32];
  ScriptCollector collector_;
  // The host thread's, made at the first call.
  qev::os::ThreadCpuClock clock_;
  CallStartClock callStartClock_;
  std::chrono::nanoseconds deadline_ = std::chrono::nanoseconds::max();
  // A Shared lives, and the deadline its calls share (max before the first).
  bool shared_ = false;
  std::chrono::nanoseconds sharedDeadline_ = std::chrono::nanoseconds::max();
  // Set by the watchdog once the call is over its budget.
  std::atomic<bool> expired_{false};
  // Keeps the watchdog's hook and the host thread's apart, and the thread
  // running with them: a coroutine the lock shows running is alive.
  std::mutex hookLock_;
  lua_State* running_ = nullptr;
  const char* name_ = "";
  lua_State* mainThread_ = nullptr;
  bool ranOut_ = false;
  char ranOutText_[LUA_IDSIZE + 256] = "";
  // The error now being raised comes from code run with the hooks off.
  bool errorFromHooksOff_ = false;
  // Last: its thread ends before what it reaches is destroyed.
  ScriptWatchdog watchdog_{expire, this};
};
