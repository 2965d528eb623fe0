// A C function of the module run in the place of another C function that
// has upvalues of its own: the wrapper's closure holds the function's
// upvalues, then the function, and runs it in the wrapper's own frame, where
// the function finds its upvalues as in its own closure and its errors name
// the script's line that called it.
#pragma once

#include <lua.hpp>

// Replaces the C function on top with `wrapper`'s closure over it; the
// closure keeps the function's environment.
void wrapKeepingUpvalues(lua_State* state, lua_CFunction wrapper);

// From inside such a wrapper: the function it runs. The script cannot change
// a C function's upvalues (Lua 5.1's debug.setupvalue leaves them alone), so
// the last upvalue, the one before the first index that is none, is the
// function.
inline lua_CFunction wrappedFunction(lua_State* state) {
  int last = 1;
  while (!lua_isnone(state, lua_upvalueindex(last + 1))) ++last;
  return lua_tocfunction(state, lua_upvalueindex(last));
}
