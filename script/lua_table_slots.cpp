#include "script/lua_table_slots.h"

#include <cstring>

namespace {

// Lua 5.1's table record (its Table in lobject.h), as far as the sizes:
// lua_topointer gives its address.
struct TableRecord {
  void* next;
  unsigned char type;
  unsigned char marked;
  unsigned char flags;
  unsigned char log2HashSlots;
  void* metatable;
  void* array;
  void* node;
  void* lastFree;
  void* gcList;
  int arraySlots;
};

TableRecord recordOf(lua_State* state, int index) {
  TableRecord record;
  std::memcpy(&record, lua_topointer(state, index), sizeof record);
  return record;
}

// lua_createtable sizes both parts as asked, the hash part to the next power
// of two: three tables of sizes no other layout gives all of.
bool layoutHolds() {
  lua_State* probe = luaL_newstate();
  if (probe == nullptr) return false;
  const struct {
    int array, hash, log2HashSlots;
  } shapes[] = {{0, 0, 0}, {3, 5, 3}, {1000, 1000, 10}};
  bool holds = true;
  for (const auto& shape : shapes) {
    lua_createtable(probe, shape.array, shape.hash);
    const TableRecord record = recordOf(probe, -1);
    holds = holds && record.type == LUA_TTABLE && record.arraySlots == shape.array &&
            record.log2HashSlots == shape.log2HashSlots;
    lua_pop(probe, 1);
  }
  lua_close(probe);
  return holds;
}

}  // namespace

std::optional<TableSlots> tableSlots(lua_State* state, int index) {
  static const bool known = layoutHolds();
  if (!known || !lua_istable(state, index)) return std::nullopt;
  const TableRecord record = recordOf(state, index);
  // The interpreter keeps under 2^26 hash slots; a larger count is none to
  // rely on.
  if (record.log2HashSlots > 26) return std::nullopt;
  return TableSlots{record.arraySlots, 1 << record.log2HashSlots};
}
