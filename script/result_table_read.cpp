#include "script/result_table_read.h"

#include <algorithm>

#include "script/lua_table_slots.h"

namespace {

// Without a metatable a lookup is the raw one, and every whole-number key in
// range is where a lookup of it finds it; strings convert into a copy, so
// the pass stays valid.
void readInOnePass(lua_State* state, int table, int count, double* entries) {
  std::fill_n(entries, count, 0.0);
  lua_pushnil(state);
  while (lua_next(state, table) != 0) {
    if (lua_type(state, -2) == LUA_TNUMBER) {
      const lua_Number key = lua_tonumber(state, -2);
      // The range test comes first: converting a key outside int is undefined.
      if (key >= 0 && key < count && static_cast<int>(key) == key)
        entries[static_cast<int>(key)] = lua_tonumber(state, -1);
    }
    lua_pop(state, 1);
  }
}

}  // namespace

void readResultEntries(lua_State* state, int count, double* entries) {
  const int table = lua_gettop(state);
  const bool hasMetatable = lua_getmetatable(state, table) != 0;
  if (hasMetatable) {
    lua_pop(state, 1);
  } else if (const auto slots = tableSlots(state, table);
             slots && slots->array <= kMostSlotsWalked - slots->hash) {
    readInOnePass(state, table, count, entries);
    return;
  }
  for (int i = 0; i < count; ++i) {
    if (hasMetatable) {
      lua_pushinteger(state, i);
      lua_gettable(state, table);
    } else {
      lua_rawgeti(state, table, i);
    }
    entries[i] = lua_tonumber(state, -1);
    lua_pop(state, 1);
  }
}
