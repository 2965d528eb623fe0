/*
 * Defines the running budget of each thread and the registry keys: each key is a variable whose
 * address is its key. Helpers read a key's registry entry, create a weak-keyed table under a key,
 * and mark a metatable in the userdata-metatable table.
 */
#include "script/script_budget_registry.h"

namespace script_budget {

thread_local constinit ScriptBudget* runningBudget = nullptr;

char scriptHooksKey;
char userdataMetatablesKey;
char finalizersKey;
char finalizeKey;
char proxyMetatableKey;
char libraryFinalizerKey;

void pushRegistryEntry(lua_State* state, char* key) {
  lua_pushlightuserdata(state, key);
  lua_rawget(state, LUA_REGISTRYINDEX);
}

// The new table's metatable has __mode "k", so an entry doesn't keep its key from being collected.
void newWeakKeyedTable(lua_State* state, char* key) {
  lua_pushlightuserdata(state, key);
  lua_newtable(state);
  lua_createtable(state, 0, 1);
  lua_pushliteral(state, "k");
  lua_setfield(state, -2, "__mode");
  lua_setmetatable(state, -2);
  lua_rawset(state, LUA_REGISTRYINDEX);
}

void keepUserdataMetatable(lua_State* state) {
  pushRegistryEntry(state, &userdataMetatablesKey);
  if (lua_istable(state, -1)) {
    lua_pushvalue(state, -2);
    lua_pushboolean(state, 1);
    lua_rawset(state, -3);
  }
  // Pops only the registry entry (or its nil); the caller's metatable stays on top.
  lua_pop(state, 1);
}

}  // namespace script_budget
