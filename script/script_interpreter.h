// The module's Lua 5.1 interpreter: the aircraft script's environment
// (standard libraries, with the calls that would end the process made to
// fail instead, a "print" that writes its text as it is, the "Sound" table
// bound to the module's sound engine) and the three ways the module runs
// script functions. Everything here runs on the host's main thread.
//
// A script error never leaves these calls: every step that can raise one
// (the call itself, lookups that could reach a metamethod, and everything
// that allocates, as running out of memory raises an error too) runs
// protected, and the first error of the interpreter's life is shown once.
// Every call into the script is bounded by a time budget (kScriptCallBudget
// in the module). A call that runs out of it stops the script: no function of
// it is called again until the aircraft is loaded again (resumeScript), and
// the module goes on as without a script; only the saves at the aircraft's
// unload still ask it for its state, once. The interpreter's memory is
// bounded by a cap (kScriptMemoryCap in the module).
#pragma once

#include <array>
#include <chrono>
#include <lua.hpp>
#include <set>
#include <string>

#include "script/capped_allocator.h"
#include "script/script_budget.h"
#include "script/script_limits.h"
#include "script/script_slots.h"
#include "sound/sound_engine.h"

class ScriptInterpreter {
 public:
  // What callNumbers returns when the global is not a function.
  static constexpr double kNotAFunction = 100000000.0;

  // The script's "Sound" table drives `sounds`; each call into the script
  // may run for `budget`, and the interpreter holds at most `memoryCap` bytes.
  explicit ScriptInterpreter(SoundEngine& sounds,
                             std::chrono::milliseconds budget = kScriptCallBudget,
                             std::size_t memoryCap = kScriptMemoryCap)
      : sounds_(sounds), memory_(memoryCap, kScriptSaveReserve), budget_(budget, memory_) {}
  ~ScriptInterpreter();
  ScriptInterpreter(const ScriptInterpreter&) = delete;
  ScriptInterpreter& operator=(const ScriptInterpreter&) = delete;

  // Makes the interpreter and its environment; leaves state() null when
  // there is no memory for it, and every call then does nothing.
  void create();
  // Closes the interpreter; the script's finalizers run within the budget.
  void close();
  lua_State* state() const { return state_; }

  // lua_pcall of the function and its arguments on top of the stack, within
  // the time budget, with the first-error rule: the first failure shows its
  // text in a message box and on stderr. `name` names the call in the error
  // of a call over its budget. Returns lua_pcall's status; the error value
  // stays on top.
  int protectedCall(lua_State* state, int argumentCount, int resultCount,
                    const char* name = "script");

  enum class ChunkRun { Ran, CannotLoad, Failed };
  // Loads a chunk with `load` (luaL_loadfile, lua_load ...; it returns their
  // status) and runs it, both protected and the run within the time budget,
  // named `name`. A failed load is only returned, its message left on top of
  // the stack; a failed run is reported by the first-error rule. Only after a
  // chunk that ran through are the script's missing functions named.
  ChunkRun runChunk(lua_State* state, int (*load)(lua_State* state, void* context), void* context,
                    const char* name);

  // Calls the global function `name` with the numbers arguments[0..count-1]
  // and stores the first resultCount stack positions (single precision) in
  // results. Returns results[0] (0 when resultCount is 0), or kNotAFunction
  // without calling anything when the global is not a function.
  double callNumbers(lua_State* state, const char* name, int argumentCount, const double* arguments,
                     int resultCount, double* results);

  // Calls the global function `name` with arguments[1..count-1] (element 0
  // is never passed) and reads entries 0..entryCount-1 of the table it
  // returns into results, at most kScriptValueCount of them (the most the
  // exchange has). When it leaves no table, writes "Error, no table
  // returned" to stderr, leaves results as they were and returns false.
  bool callForTable(lua_State* state, const char* name, int count, const double* arguments,
                    int entryCount, double* results);

  // A save at the aircraft's unload: calls the global function `name` with
  // no arguments and reads its table as callForTable does, also when the
  // script is stopped (it stays stopped), within the budget like every call.
  // A full collection comes first, and both may hold kScriptSaveReserve
  // beyond the memory cap, so a script that has filled its memory still
  // gives its state; the cap is back once the call returns.
  bool callForTableAtUnload(lua_State* state, const char* name, int entryCount, double* results);

  // While one lives, the calls into the script share one budget: those the
  // "lua" gauge makes for one frame (the frame function, the reading of its
  // table, every soundEndCallback), so a frame of many calls, each short
  // enough, still holds the host's frame no longer than one call may. Run
  // out, it stops the script as one call over its budget does.
  class FrameBudget {
   public:
    explicit FrameBudget(ScriptInterpreter& scripts) : shared_(scripts.budget_) {}

   private:
    ScriptBudget::Shared shared_;
  };

  bool firstErrorReported() const { return firstErrorReported_; }

  // Whether a call ran out of its budget since the last resumeScript: the
  // calls above then call nothing, as when no script is loaded.
  bool scriptStopped() const { return scriptStopped_; }
  // The aircraft is loaded again: its script's functions may be called again.
  void resumeScript() { scriptStopped_ = false; }

 private:
  // Pushes the global `name` with room for `room` more values above it.
  // False (with an error reported) when looking it up ran script code that
  // failed or the stack could not grow: growing allocates, so it grows
  // inside the lookup's protected call.
  bool pushGlobal(lua_State* state, const char* name, int room);
  bool callForTableNow(lua_State* state, const char* name, int count, const double* arguments,
                       int entryCount, double* results);
  void collectFully(lua_State* state);
  int reportFirstError(lua_State* state, int status);
  void reportFirstErrorText(const char* text, std::size_t length);
  void stopScriptWhenOverBudget(const char* name);
  // "the script has no function 'NAME'" for aircraft makers.
  static void tellMissingFunction(const char* name);
  void tellMissingFunctionOnce(const char* name);
  static int buildEnvironment(lua_State* state);

  SoundEngine& sounds_;
  // Declared before the state it serves, which close() ends first, and the
  // budget that steps its collector.
  CappedAllocator memory_;
  ScriptBudget budget_;
  lua_State* state_ = nullptr;
  bool scriptStopped_ = false;
  int lookupGlobalRef_ = LUA_NOREF;
  int callGlobalForTableRef_ = LUA_NOREF;
  // The entries read, copied to the caller's results once all are read:
  // a metamethod may fail halfway. Reading allocates nothing of the host's.
  std::array<double, kScriptValueCount> entryCopy_{};
  bool firstErrorReported_ = false;
  // Whether a script's chunk ran through. Without one (none found, one that
  // did not load, or one whose top level failed before defining them all)
  // every function is missing for a cause already told, and naming them
  // would send the maker looking for a misspelling.
  bool scriptRan_ = false;
  std::set<std::string> toldMissing_;
};
