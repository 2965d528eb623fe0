// The table library's insert, with the position kept to the list.
#include "script/library_guard_helpers.h"
#include "script/library_guards.h"

namespace {

// table.insert(list, [position,] value) as the table library's, a position
// outside 1 to #list + 1 refused as later versions of the interpreter refuse
// it: the library's own moves every entry between the position and the end
// of the list, 2^31 of them for a position of -2^31.
int insertChecked(lua_State* state) {
  if (lua_gettop(state) == 3) {
    luaL_checktype(state, 1, LUA_TTABLE);
    const lua_Integer end = static_cast<lua_Integer>(lua_objlen(state, 1)) + 1;
    const lua_Integer position = luaL_checkint(state, 2);
    luaL_argcheck(state, position >= 1 && position <= end, 2, "position out of bounds");
  }
  return callLibraryFunction(state);
}

}  // namespace

void guardTableLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "table");
  if (lua_istable(state, -1)) wrapLibraryField(state, "insert", insertChecked);
  lua_pop(state, 1);
}
