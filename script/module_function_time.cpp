#include "script/module_function_time.h"

#include <chrono>

#include "script/script_budget.h"
#include "sound/sound_lua.h"

namespace {

// (...) -> what the module's function returns. The closure holds the
// function's own upvalues, then the function: it runs here, in this
// closure, as it would in its own, so that its errors name the script's line
// that called it. The script cannot change a C function's upvalues (Lua
// 5.1's debug.setupvalue leaves them alone), so the last upvalue, the one
// before the first index that is none, is the function. The thread's CPU
// clock counts the time the function runs; the sound worker's time it waited
// for is counted here. The look at the budget comes after the function,
// which has then done what it was asked (a sound created is the script's),
// and reads no clock while the deadline is far.
int callTimed(lua_State* state) {
  int last = 1;
  while (!lua_isnone(state, lua_upvalueindex(last + 1))) ++last;
  const int results = lua_tocfunction(state, lua_upvalueindex(last))(state);
  const std::chrono::nanoseconds workerTime = takeSoundWorkerTime();
  if (ScriptBudget* budget = ScriptBudget::running()) {
    budget->countWait(workerTime);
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
