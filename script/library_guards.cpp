#include "script/library_guards.h"

void guardLibraryFunctions(lua_State* state) {
  guardBaseLibrary(state);
  guardStringLibrary(state);
  guardTableLibrary(state);
  guardDebugLibrary(state);
  guardPackageLibrary(state);
}

void wrapLibraryField(lua_State* state, const char* name, lua_CFunction replacement) {
  lua_getfield(state, -1, name);
  if (!lua_iscfunction(state, -1)) {
    lua_pop(state, 1);
    return;
  }
  lua_pushcclosure(state, replacement, 1);
  lua_setfield(state, -2, name);
}
