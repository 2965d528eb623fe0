#include "script/module_function_time.h"

#include <chrono>

#include "script/script_budget.h"

namespace {

// (...) -> what the module's function returns. The closure holds the
// function's own upvalues, then the function: it runs here, in this
// closure, as it would in its own, so that its errors name the script's line
// that called it. The budget's clock counts the thread's CPU time; the time
// the function took beyond it is the time it waited. The look at the budget
// comes after the function, which has then done what it was asked (a sound
// created is the script's).
int callTimed(lua_State* state) {
  lua_Debug self;
  if (lua_getstack(state, 0, &self) == 0 || lua_getinfo(state, "u", &self) == 0)
    return luaL_error(state, "a function of the module cannot find itself");
  const lua_CFunction function = lua_tocfunction(state, lua_upvalueindex(self.nups));
  // debug.setupvalue can put anything in its place.
  if (function == nullptr) return luaL_error(state, "a function of the module was replaced");
  ScriptBudget* budget = ScriptBudget::running();
  const auto wallAtStart = std::chrono::steady_clock::now();
  const auto cpuAtStart = budget != nullptr ? budget->cpuTime() : std::chrono::nanoseconds{};
  const int results = function(state);
  if (budget != nullptr) {
    const auto wall = std::chrono::steady_clock::now() - wallAtStart;
    budget->countWait(wall - (budget->cpuTime() - cpuAtStart));
    ScriptBudget::stopWhenOver(state);
  }
  return results;
}

// The function on top, with its upvalues, becomes callTimed's closure.
void replaceWithTimed(lua_State* state) {
  const int function = lua_gettop(state);
  int upvalues = 0;
  while (lua_getupvalue(state, function, upvalues + 1) != nullptr) ++upvalues;
  lua_pushvalue(state, function);
  lua_pushcclosure(state, callTimed, upvalues + 1);
  lua_replace(state, function);
}

}  // namespace

void timeModuleFunctions(lua_State* state, int table) {
  table = table > 0 || table <= LUA_REGISTRYINDEX ? table : lua_gettop(state) + table + 1;
  lua_pushnil(state);
  while (lua_next(state, table) != 0) {
    if (!lua_iscfunction(state, -1)) {
      lua_pop(state, 1);
      continue;
    }
    // Setting a field the table has is allowed while traversing it; the key
    // stays for the next step.
    replaceWithTimed(state);
    lua_pushvalue(state, -2);
    lua_insert(state, -2);
    lua_rawset(state, table);
  }
}

void pushTimedModuleFunction(lua_State* state, lua_CFunction function) {
  lua_pushcfunction(state, function);
  replaceWithTimed(state);
}
