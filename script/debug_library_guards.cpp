// The debug library's functions that reach into what the other libraries
// rely on without a check.
#include <climits>
#include <cstring>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"
#include "script/script_budget.h"

namespace {

// debug.setlocal([thread,] level, local, value) as the debug library's, for
// frames of the script's functions. A library function's frame holds what
// it works on (table.sort's table, string.gsub's subject, the coroutine
// coroutine.resume runs): a value put there in its place is read as what it
// was, or freed by the collector while the library still uses it.
int setlocalChecked(lua_State* state) {
  const int arg = lua_isthread(state, 1) ? 1 : 0;
  lua_State* thread = arg == 1 ? lua_tothread(state, 1) : state;
  const int level = luaL_checkint(state, arg + 1);
  lua_Debug frame;
  if (lua_getstack(thread, level, &frame) == 0)
    return luaL_argerror(state, arg + 1, "level out of range");
  lua_getinfo(thread, "Sn", &frame);
  if (std::strcmp(frame.what, "C") == 0) {
    return luaL_error(state,
                      "debug.setlocal: level %d is the frame of the library function '%s', "
                      "which holds what the library works on; only the frames of the script's "
                      "functions take values",
                      level, frame.name != nullptr ? frame.name : "?");
  }
  if (std::strcmp(frame.what, "Lua") != 0 && std::strcmp(frame.what, "main") != 0) {
    return luaL_error(state,
                      "debug.setlocal: level %d is a call a tail call left, no frame of the "
                      "script's functions; only those take values",
                      level);
  }
  return callLibraryFunction(state);
}

// Whether the value at `index` has one of the io library's environments
// (upvalues 2 to 4): it is one of its files, or one of its functions. The
// io library reads its close function and its standard files there without
// a check, and calls a null pointer when they are not what it put there.
bool hasIoEnvironment(lua_State* state, int index) {
  const int type = lua_type(state, index);
  if (type != LUA_TUSERDATA && type != LUA_TFUNCTION) return false;
  lua_getfenv(state, index);
  bool io = false;
  for (int upvalue = 2; upvalue <= 4 && !io; ++upvalue)
    io = lua_rawequal(state, -1, lua_upvalueindex(upvalue)) != 0;
  lua_pop(state, 1);
  return io;
}

constexpr const char* kIoEnvironmentIsTheLibrarys =
    "%s: the environment of a file or function of the io library is the library's own";

// debug.setfenv(object, table) as the debug library's, for all but the io
// library's files and functions.
int setfenvChecked(lua_State* state) {
  if (hasIoEnvironment(state, 1))
    return luaL_error(state, kIoEnvironmentIsTheLibrarys, "debug.setfenv");
  return callLibraryFunction(state);
}

// debug.getfenv(object) as the debug library's, for all but the io
// library's files and functions: their environment is open to changes.
int getfenvChecked(lua_State* state) {
  if (hasIoEnvironment(state, 1))
    return luaL_error(state, kIoEnvironmentIsTheLibrarys, "debug.getfenv");
  return callLibraryFunction(state);
}

// debug.setmetatable(value, table) as the debug library's, the io
// library's metatable of its files given to no other userdata. The library
// takes any userdata with that metatable for a file, reads a file's handle
// from its memory (a newproxy() has none) and its close function from its
// environment.
int setmetatableChecked(lua_State* state) {
  const int type = lua_type(state, 1);
  if (lua_rawequal(state, 2, lua_upvalueindex(5)) &&
      (type == LUA_TLIGHTUSERDATA || (type == LUA_TUSERDATA && !hasIoEnvironment(state, 1)))) {
    return luaL_error(state,
                      "debug.setmetatable: the metatable of the io library's files is for its "
                      "files only");
  }
  return callLibraryFunction(state);
}

// Whether the library, given `level` (a number), finds a frame of `thread`
// to describe: lua_getstack takes a level below 0 for a call a tail call
// left. A level that is no int has no defined conversion: taken as found.
bool levelFound(lua_State* thread, lua_Number level) {
  if (!(level > static_cast<lua_Number>(INT_MIN) - 1 &&
        level < static_cast<lua_Number>(INT_MAX) + 1))
    return true;
  lua_Debug frame;
  return lua_getstack(thread, static_cast<int>(level), &frame) != 0;
}

// debug.getinfo([thread,] level, options) as the debug library's, options
// starting with '>' refused for a level the library finds, as it refuses an
// option it does not know: the interpreter then takes whatever is on top of
// the stack for the function to describe. A level it does not find gives
// nil, as the library gives before it looks at the options.
int getinfoChecked(lua_State* state) {
  const int arg = lua_isthread(state, 1) ? 1 : 0;
  lua_State* thread = arg == 1 ? lua_tothread(state, 1) : state;
  if (lua_isnumber(state, arg + 1) && *luaL_optstring(state, arg + 2, "") == '>' &&
      levelFound(thread, lua_tonumber(state, arg + 1))) {
    luaL_argerror(state, arg + 2, "invalid option");
  }
  return callLibraryFunction(state);
}

}  // namespace

void guardDebugLibrary(lua_State* state) {
  const int top = lua_gettop(state);
  lua_getfield(state, LUA_GLOBALSINDEX, "debug");
  const int debug = top + 1;
  if (!lua_istable(state, debug)) {
    lua_settop(state, top);
    return;
  }
  wrapLibraryField(state, "setlocal", setlocalChecked);
  wrapLibraryField(state, "getinfo", getinfoChecked);
  lua_pushcfunction(state, ScriptBudget::setScriptHook);
  lua_setfield(state, debug, "sethook");
  lua_pushcfunction(state, ScriptBudget::getScriptHook);
  lua_setfield(state, debug, "gethook");
  // The io library's three environments (that of its files opened with
  // io.open and its functions, that of its standard files, and that of
  // io.popen and its files) and its files' metatable, as upvalues 2 to 5.
  lua_getfield(state, LUA_GLOBALSINDEX, "io");
  const int io = top + 2;
  if (lua_istable(state, io)) {
    pushEnvironment(state, io, "open");
    pushEnvironment(state, io, "stdout");
    pushEnvironment(state, io, "popen");
    luaL_getmetatable(state, LUA_FILEHANDLE);
    // The table to wrap sits right below the upvalues.
    lua_pushvalue(state, debug);
    lua_replace(state, io);
    wrapLibraryField(state, "setfenv", setfenvChecked, 4);
    wrapLibraryField(state, "getfenv", getfenvChecked, 4);
    wrapLibraryField(state, "setmetatable", setmetatableChecked, 4);
  }
  lua_settop(state, debug);
  // Over the check above: the budget keeps what it lets through.
  wrapLibraryField(state, "setmetatable", ScriptBudget::setmetatableKept);
  lua_settop(state, top);
}
