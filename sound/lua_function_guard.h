// The module's functions the script calls (the "Sound" table, "print") run
// inside the interpreter, which is C and unwinds its own errors with
// longjmp. A C++ exception must not pass through it: the interpreter's state
// would be left in the middle of the call. guardedLuaFunction<f> runs f and
// turns what it throws into a script error of the calling script ("not
// enough memory" for a failed allocation), which the script host reports
// like any other.
#pragma once

#include <cstdio>
#include <exception>
#include <lua.hpp>
#include <new>

template <lua_CFunction function>
int guardedLuaFunction(lua_State* state) {
  // The error is raised after the handler has ended: jumping out of a
  // handler would skip the end of the exception's life.
  char reason[256];
  try {
    return function(state);
  } catch (const std::bad_alloc&) {
    std::snprintf(reason, sizeof reason, "not enough memory");
  } catch (const std::exception& error) {
    std::snprintf(reason, sizeof reason, "%s", error.what());
  } catch (...) {
    std::snprintf(reason, sizeof reason, "an exception of unknown type");
  }
  return luaL_error(state, "%s", reason);
}
