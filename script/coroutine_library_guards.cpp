// The coroutine library's functions that run a coroutine, in the budget's
// versions: the budget knows which thread runs, so that its watchdog can
// reach it.
#include "script/library_guards.h"
#include "script/script_budget.h"

void guardCoroutineLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "coroutine");
  if (lua_istable(state, -1)) {
    lua_pushcfunction(state, ScriptBudget::resumeCoroutine);
    lua_setfield(state, -2, "resume");
    lua_pushcfunction(state, ScriptBudget::wrapCoroutine);
    lua_setfield(state, -2, "wrap");
  }
  lua_pop(state, 1);
}
