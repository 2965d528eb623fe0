// The table library's insert, with the positions that would move more
// entries than the list holds refused.
#include <climits>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"

namespace {

// table.insert(list, [position,] value) as the table library's, a position
// below 1 refused: the library moves every entry from the position up to the
// end of the list one place up, which for a position below 1 is more entries
// than the list holds (2^31 of them for -2^31, a minute and a half of one
// call). Any position from 1 on moves at most the list, and one past its end
// sets that entry, as the library does. The position is judged as the number
// it is: the library converts it to an int, and a NaN or a number past
// INT_MAX has no int, so it is refused too.
int insertChecked(lua_State* state) {
  if (lua_gettop(state) == 3) {
    luaL_checktype(state, 1, LUA_TTABLE);
    const lua_Number position = luaL_checknumber(state, 2);
    constexpr lua_Number kPastIntMax = static_cast<lua_Number>(INT_MAX) + 1;
    luaL_argcheck(state, position >= 1 && position < kPastIntMax, 2, "position out of bounds");
  }
  return callLibraryFunction(state);
}

}  // namespace

void guardTableLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "table");
  if (lua_istable(state, -1)) wrapLibraryField(state, "insert", insertChecked);
  lua_pop(state, 1);
}
