/*
 * Counts the C function's upvalues, which lua_getupvalue leaves pushed, adds the function on top,
 * and closes the wrapper over them all.
 */
#include "script/closure_over_function.h"

void wrapKeepingUpvalues(lua_State* state, lua_CFunction wrapper) {
  const int function = lua_gettop(state);
  int upvalues = 0;
  while (lua_getupvalue(state, function, upvalues + 1) != nullptr) ++upvalues;
  lua_pushvalue(state, function);
  lua_pushcclosure(state, wrapper, upvalues + 1);
  lua_getfenv(state, function);
  lua_setfenv(state, -2);
  lua_replace(state, function);
}
