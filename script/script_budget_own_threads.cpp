// Code of the script that the interpreter would run with the hooks off
// (a hook function, an error handler of an error raised with them off, a
// finalizer) runs in a coroutine of its own, where they are on.
#include <lua.hpp>
#include <utility>

#include "script/script_budget.h"
#include "script/script_budget_registry.h"

using script_budget::runningBudget;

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
