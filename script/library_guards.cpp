#include "script/library_guards.h"

void guardLibraryFunctions(lua_State* state) {
  guardBaseLibrary(state);
  guardStringLibrary(state);
  guardTableLibrary(state);
  guardDebugLibrary(state);
  guardIoLibrary(state);
  guardOsLibrary(state);
  guardPackageLibrary(state);
}
