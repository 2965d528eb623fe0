// The base library's unpack and its functions that load text.
#include <climits>
#include <cstddef>
#include <cstdint>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"
#include "script/script_budget.h"
#include "script/script_file_load.h"

namespace {

// unpack(list [, i [, j]]) as the base library's, with the count of values
// taken in 64 bits: the library's own overflows for a range of 2^31 values
// and goes on to push them all.
int unpackChecked(lua_State* state) {
  luaL_checktype(state, 1, LUA_TTABLE);
  const int first = luaL_optint(state, 2, 1);
  const int last = luaL_opt(state, luaL_checkint, 3, luaL_getn(state, 1));
  if (first > last) return 0;
  const std::int64_t count = std::int64_t{last} - first + 1;
  if (count > INT_MAX || !lua_checkstack(state, static_cast<int>(count)))
    return luaL_error(state, "too many results to unpack");
  for (int i = first;; ++i) {
    lua_rawgeti(state, 1, i);
    if (i == last) break;
  }
  return static_cast<int>(count);
}

// loadstring(text [, name]) as the base library's, for source text.
int loadstringSourceOnly(lua_State* state) {
  std::size_t length = 0;
  const char* text = luaL_checklstring(state, 1, &length);
  const char* name = luaL_optstring(state, 2, text);
  if (startsAsCompiledChunk(text, length)) {
    lua_pushnil(state);
    pushCompiledChunkRefusal(state, "loadstring", name[0] == LUA_SIGNATURE[0] ? "the text" : name);
    return 2;
  }
  return callLibraryFunction(state);
}

// The reader function load calls in the place of the script's (upvalue 1):
// its pieces, the first (upvalue 2 true until it came) refused when it
// starts a compiled chunk. The load then returns nil and the refusal.
int readSourceOnly(lua_State* state) {
  lua_settop(state, 0);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_call(state, 0, 1);
  if (!lua_toboolean(state, lua_upvalueindex(2)) || !lua_isstring(state, 1)) return 1;
  std::size_t length = 0;
  const char* piece = lua_tolstring(state, 1, &length);
  if (length == 0) return 1;
  lua_pushboolean(state, 0);
  lua_replace(state, lua_upvalueindex(2));
  if (startsAsCompiledChunk(piece, length)) {
    pushCompiledChunkRefusal(state, "load", "the text of the reader function");
    return lua_error(state);
  }
  return 1;
}

// load(reader [, name]) as the base library's, for source text.
int loadSourceOnly(lua_State* state) {
  luaL_optstring(state, 2, "=(load)");
  luaL_checktype(state, 1, LUA_TFUNCTION);
  lua_pushvalue(state, 1);
  lua_pushboolean(state, 1);
  lua_pushcclosure(state, readSourceOnly, 2);
  lua_replace(state, 1);
  return callLibraryFunction(state);
}

// loadfile([filename]) as the base library's, for source text.
int loadfileSourceOnly(lua_State* state) {
  const char* filename = luaL_optstring(state, 1, nullptr);
  if (loadSourceFile(state, filename, "loadfile") == 0) return 1;
  lua_pushnil(state);
  lua_insert(state, -2);
  return 2;
}

// dofile([filename]) as the base library's, for source text.
int dofileSourceOnly(lua_State* state) {
  const char* filename = luaL_optstring(state, 1, nullptr);
  const int given = lua_gettop(state);
  if (loadSourceFile(state, filename, "dofile") != 0) return lua_error(state);
  lua_call(state, 0, LUA_MULTRET);
  return lua_gettop(state) - given;
}

}  // namespace

void guardBaseLibrary(lua_State* state) {
  lua_pushcfunction(state, unpackChecked);
  lua_setfield(state, LUA_GLOBALSINDEX, "unpack");
  lua_pushvalue(state, LUA_GLOBALSINDEX);
  wrapLibraryField(state, "loadstring", loadstringSourceOnly);
  wrapLibraryField(state, "load", loadSourceOnly);
  wrapLibraryField(state, "collectgarbage", ScriptBudget::collectGarbage);
  wrapLibraryField(state, "newproxy", ScriptBudget::newproxyKept);
  lua_pop(state, 1);
  lua_pushcfunction(state, ScriptBudget::xpcallUnderBudget);
  lua_setfield(state, LUA_GLOBALSINDEX, "xpcall");
  lua_pushcfunction(state, loadfileSourceOnly);
  lua_setfield(state, LUA_GLOBALSINDEX, "loadfile");
  lua_pushcfunction(state, dofileSourceOnly);
  lua_setfield(state, LUA_GLOBALSINDEX, "dofile");
}
