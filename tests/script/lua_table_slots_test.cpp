// A table's slots as the interpreter keeps them: the array part as made or
// grown, the hash part a power of two (one slot when empty).
#include "script/lua_table_slots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(LuaTableSlotsTest, ReadsBothPartsOfEveryTable) {
  const std::unique_ptr<lua_State, decltype(&lua_close)> owner(luaL_newstate(), lua_close);
  lua_State* state = owner.get();
  luaL_openlibs(state);
  const struct {
    const char* made;
    int array;
    int hash;
  } cases[] = {
      {"return {}", 0, 1},
      {"return {1, 2, 3}", 3, 1},
      {"return {x = 1, y = 2, z = 3}", 0, 4},
      {"local t = {} for i = 1, 1000 do t[i] = i end return t", 1024, 1},
      {"local t = {} for i = 1, 1000 do t[i + 0.5] = i end return t", 0, 1024},
      {"local t = {} for i = 1, 1000 do t[i + 0.5] = i end "
       "for k in pairs(t) do t[k] = nil end return t",
       0, 1024},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(luaL_dostring(state, c.made), 0) << c.made;
    const auto slots = tableSlots(state, -1);
    ASSERT_TRUE(slots.has_value()) << c.made;
    EXPECT_EQ(slots->array, c.array) << c.made;
    EXPECT_EQ(slots->hash, c.hash) << c.made;
    lua_settop(state, 0);
  }
  lua_createtable(state, 7, 9);
  const auto made = tableSlots(state, -1);
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(made->array, 7);
  EXPECT_EQ(made->hash, 16);
  lua_pushstring(state, "not a table");
  EXPECT_FALSE(tableSlots(state, -1).has_value());
}

}  // namespace
