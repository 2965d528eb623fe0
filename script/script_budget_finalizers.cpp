// The finalizers the script gives userdata, each run under the budget.
#include <lua.hpp>
#include <string_view>

#include "script/script_budget.h"
#include "script/script_budget_registry.h"

namespace {

// Calls the replaced function (upvalue 1) with the call's arguments.
int callReplaced(lua_State* state, int resultCount) {
  const int given = lua_gettop(state);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_insert(state, 1);
  lua_call(state, given, resultCount);
  return lua_gettop(state);
}

}  // namespace

using script_budget::finalizeKey;
using script_budget::finalizersKey;
using script_budget::keepUserdataMetatable;
using script_budget::libraryFinalizerKey;
using script_budget::proxyMetatableKey;
using script_budget::pushRegistryEntry;
using script_budget::runningBudget;
using script_budget::userdataMetatablesKey;

// newproxy as the base library's; a proxy's metatable is kept as a
// userdata's, and a "__gc" first given to it is under the budget at once:
// the proxy may be collected within the call that makes it.
int ScriptBudget::newproxyKept(lua_State* state) {
  lua_settop(state, 1);
  callReplaced(state, 1);
  if (lua_getmetatable(state, -1)) {
    keepUserdataMetatable(state);
    if (!lua_getmetatable(state, -1)) {
      pushRegistryEntry(state, &proxyMetatableKey);
      lua_setmetatable(state, -2);
    } else {
      lua_pop(state, 1);
    }
    lua_pop(state, 1);
  }
  return 1;
}

// debug.setmetatable as the debug library's; a table given to a userdata is
// kept as a userdata's metatable.
int ScriptBudget::setmetatableKept(lua_State* state) {
  lua_settop(state, 2);
  const bool userdataMetatable = lua_isuserdata(state, 1) && lua_istable(state, 2);
  lua_pushvalue(state, lua_upvalueindex(1));
  lua_pushvalue(state, 1);
  lua_pushvalue(state, 2);
  lua_call(state, 2, 1);
  if (userdataMetatable) {
    lua_pushvalue(state, 2);
    keepUserdataMetatable(state);
    lua_pop(state, 1);
  }
  return 1;
}

// Every "__gc" but finalizeUnderBudget itself and the io library's own
// moves to the finalizers' table, and the metatable gets finalizeUnderBudget
// in its place. The interpreter calls a finalizer with the hooks off,
// wherever a collection happens to run, and whatever it is: a C function too
// may call the script's code (tostring a "__tostring", pcall a "__call").
// The io library's finalizer runs no code of the script (its files' close
// functions are its own, see the debug library's guards) and always runs:
// it closes a file the script left open, writing out what it buffered,
// whether or not the script still has budget.
int ScriptBudget::guardFinalizers(lua_State* state) {
  pushRegistryEntry(state, &userdataMetatablesKey);
  pushRegistryEntry(state, &finalizersKey);
  pushRegistryEntry(state, &finalizeKey);
  pushRegistryEntry(state, &libraryFinalizerKey);
  const int metatables = lua_gettop(state) - 3;
  const int finalizers = metatables + 1;
  const int finalize = metatables + 2;
  const int libraryFinalizer = metatables + 3;
  if (!lua_istable(state, metatables) || !lua_istable(state, finalizers)) {
    lua_pop(state, 4);
    return 0;
  }
  lua_pushnil(state);
  while (lua_next(state, metatables) != 0) {
    lua_pop(state, 1);
    if (lua_istable(state, -1)) {
      lua_pushliteral(state, "__gc");
      lua_rawget(state, -2);
      if (!lua_isnil(state, -1) && !lua_rawequal(state, -1, finalize) &&
          !lua_rawequal(state, -1, libraryFinalizer)) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, finalizers);
        lua_pushliteral(state, "__gc");
        lua_pushvalue(state, finalize);
        lua_rawset(state, -3);
      } else {
        lua_pop(state, 1);
      }
    }
  }
  lua_pop(state, 4);
  return 0;
}

// The "__newindex" of a proxy's metatable: (metatable, key, value) ->
// nothing. Sets the field, a "__gc" as guardFinalizers would.
int ScriptBudget::setProxyMetatableField(lua_State* state) {
  lua_settop(state, 3);
  luaL_checktype(state, 1, LUA_TTABLE);
  std::size_t length = 0;
  const char* key = lua_type(state, 2) == LUA_TSTRING ? lua_tolstring(state, 2, &length) : nullptr;
  if (key != nullptr && std::string_view(key, length) == "__gc" && !lua_isnil(state, 3)) {
    pushRegistryEntry(state, &finalizersKey);
    pushRegistryEntry(state, &finalizeKey);
    pushRegistryEntry(state, &libraryFinalizerKey);
    if (lua_istable(state, 4) && !lua_rawequal(state, 3, 5) && !lua_rawequal(state, 3, 6)) {
      lua_pushvalue(state, 1);
      lua_pushvalue(state, 3);
      lua_rawset(state, 4);
      lua_pushvalue(state, 5);
      lua_replace(state, 3);
    }
    lua_settop(state, 3);
  }
  lua_rawset(state, 1);
  return 0;
}

// The "__gc" of the script's metatables: (userdata) -> nothing. Runs the
// script's finalizer of that metatable in a coroutine of its own, a value
// that is no function as the interpreter would call it (through its
// "__call", or failing). The interpreter lets its collector run while a
// finalizer does; it is stopped here, and what the finalizer may have put on
// a metatable is under the budget before the collector's next finalizer.
// Over the budget no more of the script runs.
int ScriptBudget::finalizeUnderBudget(lua_State* state) {
  lua_settop(state, 1);
  ScriptBudget* budget = runningBudget;
  if (budget != nullptr && budget->overBudget()) return 0;
  lua_gc(state, LUA_GCSTOP, 0);
  if (!lua_getmetatable(state, 1)) return 0;
  pushRegistryEntry(state, &finalizersKey);
  if (!lua_istable(state, -1)) return 0;
  lua_pushvalue(state, 2);
  lua_rawget(state, -2);
  if (lua_isnil(state, -1)) return 0;
  lua_pushvalue(state, 1);
  const int status = resumeInOwnThread(state, 1, 0);
  guardFinalizers(state);
  if (status == 0) return 0;
  if (budget != nullptr) budget->errorFromHooksOff_ = true;
  return lua_error(state);
}
