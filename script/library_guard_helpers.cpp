#include "script/library_guard_helpers.h"

void wrapLibraryField(lua_State* state, const char* name, lua_CFunction replacement) {
  lua_getfield(state, -1, name);
  if (!lua_iscfunction(state, -1)) {
    lua_pop(state, 1);
    return;
  }
  lua_pushcclosure(state, replacement, 1);
  lua_setfield(state, -2, name);
}

int callLibraryFunction(lua_State* state) {
  return lua_tocfunction(state, lua_upvalueindex(1))(state);
}
