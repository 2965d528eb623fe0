// What the library guards share: putting a guard in the place of a library
// function with the library's own at hand, and counting the time a library
// call waited for another program.
#pragma once

#include <chrono>
#include <lua.hpp>

class ScriptBudget;

// Replaces table[name] with `replacement` over the library's function as its
// upvalue 1, and, as upvalues 2 on, copies of the `extraUpvalues` values on
// top of the stack, which sit right above the table; nothing when the field
// is no C function (a library built without it). The guard has the
// library's function's environment.
void wrapLibraryField(lua_State* state, const char* name, lua_CFunction replacement,
                      int extraUpvalues = 0);

// From a guard made by wrapLibraryField: the library's own function run in
// the guard's place, on the same arguments, so that an error it raises is
// placed at the script's line and names the function as the script called
// it, as it would unwrapped.
int callLibraryFunction(lua_State* state);

// Pushes the environment of table[name] (the table at `table`, an absolute
// index) when that is a function or a userdata (the io library's functions
// and files keep what the library relies on there), else nil.
void pushEnvironment(lua_State* state, int table, const char* name);

// A library call that waits for another program the script asked to run (a
// command, a pipe's reads and close): the steady clock's time it took beyond
// the CPU time the budget already counts is a wait, counted against the
// running call's budget. Outside a call into the script nothing is counted.
class ProgramWait {
 public:
  ProgramWait();
  // Counts the wait so far; allocates nothing.
  void count();
  // Counts it, then fails the call when its budget is spent.
  void countAndStopWhenOver(lua_State* state);

 private:
  ScriptBudget* budget_;
  std::chrono::steady_clock::time_point wallAtStart_;
  std::chrono::nanoseconds cpuAtStart_{};
};
