// How many slots a table's array and hash parts have: what one pass over
// the table (lua_next) costs at most. Lua 5.1's API does not tell; its table
// record does, and it is read where its layout is the one this file knows,
// as checked once against tables of known sizes.
#pragma once

#include <lua.hpp>
#include <optional>

struct TableSlots {
  int array = 0;
  int hash = 0;
};

// The table at `index`; none when the interpreter's table record is not laid
// out as Lua 5.1's, or the value is not a table.
std::optional<TableSlots> tableSlots(lua_State* state, int index);
