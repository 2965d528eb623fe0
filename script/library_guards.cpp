/*
 * Installs the guards of every library in one pass, starting with the base library and ending with
 * package.
 */
#include "script/library_guards.h"

void guardLibraryFunctions(lua_State* state) {
  guardBaseLibrary(state);
  guardStringLibrary(state);
  guardTableLibrary(state);
  guardDebugLibrary(state);
  guardCoroutineLibrary(state);
  guardIoLibrary(state);
  guardOsLibrary(state);
  guardPackageLibrary(state);
}
