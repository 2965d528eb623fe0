// The time budget of a call into the aircraft script, kept where the script
// cannot take it away.
//
// The budget is a debug hook that looks at the clock every few thousand
// instructions. Lua 5.1 lets a script reach around such a hook: it can
// replace or remove it (debug.sethook, in any coroutine), and it runs code
// with every hook switched off in three places: the error handler of an
// error raised from a hook, a hook function itself and a "__gc" finalizer.
// So the hook is put on the interpreter for good (every coroutine inherits
// it), the script's own hooks are called from it, and code of the script
// that would run with the hooks off runs in a coroutine of its own, where
// they are on.
#pragma once

#include <chrono>
#include <lua.hpp>

class ScriptBudget {
 public:
  explicit ScriptBudget(std::chrono::milliseconds limit);
  ScriptBudget(const ScriptBudget&) = delete;
  ScriptBudget& operator=(const ScriptBudget&) = delete;

  // Protected-call helper for a new interpreter: (nothing) -> nothing. Puts
  // the budget's hook on the state and replaces debug.sethook,
  // debug.gethook, debug.setmetatable, xpcall, newproxy and collectgarbage
  // with versions that keep the script within it. It allocates.
  static int install(lua_State* state);

  // Protected-call helper: (nothing) -> nothing. Makes every "__gc" the
  // script has given a userdata so far run under the budget. The hook does
  // this as a call goes on; the interpreter's close does it once more first.
  static int guardFinalizers(lua_State* state);

  // One call into the script, from construction to destruction, run within
  // the budget. `state` is the interpreter's main thread.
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

  // Whether the last call ran out of its budget.
  bool ranOut() const { return ranOut_; }
  // The budget in seconds, as the script's error gives it: "1", "0.05".
  const char* limitText() const { return limitText_; }

 private:
  static void hook(lua_State* state, lua_Debug* debug);
  static void callScriptHook(lua_State* state, const lua_Debug* debug);
  static void runInOwnThread(lua_State* state, int argumentCount, int resultCount);
  static int setScriptHook(lua_State* state);
  static int getScriptHook(lua_State* state);
  static int xpcallUnderBudget(lua_State* state);
  static int handlerUnderBudget(lua_State* state);
  static int finalizeUnderBudget(lua_State* state);
  static int setProxyMetatableField(lua_State* state);
  void raiseWhenOver(lua_State* state);

  std::chrono::milliseconds limit_;
  char limitText_[32];
  std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
  const char* name_ = "";
  lua_State* mainThread_ = nullptr;
  bool ranOut_ = false;
  // The error now being raised comes from code run with the hooks off.
  bool errorFromHooksOff_ = false;
};
