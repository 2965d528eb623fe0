#include "script/module_function_time.h"

#include <chrono>

#include "script/closure_over_function.h"
#include "script/script_budget.h"
#include "sound/sound_lua.h"

namespace {

// (...) -> what the module's function returns, the function run in this
// closure (wrapKeepingUpvalues). The thread's CPU
// clock counts the time the function runs; the sound worker's time it waited
// for is counted here. The look at the budget comes after the function,
// which has then done what it was asked (a sound created is the script's),
// and reads no clock while the deadline is far.
int callTimed(lua_State* state) {
  const int results = wrappedFunction(state)(state);
  const std::chrono::nanoseconds workerTime = takeSoundWorkerTime();
  if (ScriptBudget* budget = ScriptBudget::running()) {
    budget->countWait(workerTime);
    ScriptBudget::stopWhenOver(state);
  }
  return results;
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
    wrapKeepingUpvalues(state, callTimed);
    lua_pushvalue(state, -2);
    lua_insert(state, -2);
    lua_rawset(state, table);
  }
}

void pushTimedModuleFunction(lua_State* state, lua_CFunction function) {
  lua_pushcfunction(state, function);
  wrapKeepingUpvalues(state, callTimed);
}
