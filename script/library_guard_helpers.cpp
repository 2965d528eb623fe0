/*
 * Builds the guard closures that the library files install, gives each guard the library function
 * it replaces, and measures how long a call waited for another program.
 */
#include "script/library_guard_helpers.h"

#include "script/script_budget.h"

void wrapLibraryField(lua_State* state, const char* name, lua_CFunction replacement,
                      int extraUpvalues) {
  // With two extras pushed above a table at index 5, the top is 7 and the table index is 5.
  const int table = lua_gettop(state) - extraUpvalues;
  lua_getfield(state, table, name);
  if (!lua_iscfunction(state, -1)) {
    lua_pop(state, 1);
    return;
  }
  // The library's function runs in the guard's place, and reads the
  // environment of the function running (the io library its files there).
  lua_getfenv(state, -1);
  // The environment goes under the function so that the closure takes the function and the extras
  // as its upvalues; the environment is then set on the closure.
  lua_insert(state, -2);
  for (int extra = 1; extra <= extraUpvalues; ++extra) lua_pushvalue(state, table + extra);
  lua_pushcclosure(state, replacement, 1 + extraUpvalues);
  lua_insert(state, -2);
  lua_setfenv(state, -2);
  lua_setfield(state, table, name);
}

int callLibraryFunction(lua_State* state) {
  return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

void pushEnvironment(lua_State* state, int table, const char* name) {
  lua_getfield(state, table, name);
  if (lua_isfunction(state, -1) || lua_isuserdata(state, -1)) {
    lua_getfenv(state, -1);
  } else {
    lua_pushnil(state);
  }
  lua_replace(state, -2);
}

ProgramWait::ProgramWait()
    : budget_(ScriptBudget::running()), wallAtStart_(std::chrono::steady_clock::now()) {
  if (budget_ != nullptr) cpuAtStart_ = budget_->hostCpuTime();
}

void ProgramWait::count() {
  if (budget_ == nullptr) return;
  const auto wall = std::chrono::steady_clock::now() - wallAtStart_;
  // The CPU time spent over the same span is taken off. For example, 50 ms on the clock with 10 ms
  // of CPU counts as a 40 ms wait.
  budget_->countWait(wall - (budget_->hostCpuTime() - cpuAtStart_));
  // Restarting both marks stops a later count from counting this span again.
  wallAtStart_ = std::chrono::steady_clock::now();
  cpuAtStart_ = budget_->hostCpuTime();
}

void ProgramWait::countAndStopWhenOver(lua_State* state) {
  count();
  ScriptBudget::stopWhenOver(state);
}
