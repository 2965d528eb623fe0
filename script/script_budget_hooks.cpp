// The script's own debug hooks, called from the budget's.
#include <lua.hpp>

#include "script/script_budget.h"
#include "script/script_budget_registry.h"

using script_budget::pushRegistryEntry;
using script_budget::scriptHooksKey;

namespace {

enum ScriptHookField { kHookFunction = 1, kHookMask, kHookCount, kHookLeft };

constexpr const char* kHookEventNames[] = {"call", "return", "line", "count", "tail return"};

// The thread a debug function is about: its first argument when that is a
// thread (`*arg` 1), else the calling one (`*arg` 0).
lua_State* threadArgument(lua_State* state, int* arg) {
  if (lua_isthread(state, 1)) {
    *arg = 1;
    return lua_tothread(state, 1);
  }
  *arg = 0;
  return state;
}

void pushThreadArgument(lua_State* state, int arg) {
  if (arg == 1) {
    lua_pushvalue(state, 1);
  } else {
    lua_pushthread(state);
  }
}

// Pushes the script's hook entry of the running thread and returns true, or
// pushes nothing and returns false. Allocates nothing.
bool pushScriptHook(lua_State* state) {
  pushRegistryEntry(state, &scriptHooksKey);
  if (!lua_istable(state, -1)) {
    lua_pop(state, 1);
    return false;
  }
  lua_pushthread(state);
  lua_rawget(state, -2);
  lua_remove(state, -2);
  if (lua_istable(state, -1)) return true;
  lua_pop(state, 1);
  return false;
}

int hookField(lua_State* state, ScriptHookField field) {
  lua_rawgeti(state, -1, field);
  const auto value = static_cast<int>(lua_tointeger(state, -1));
  lua_pop(state, 1);
  return value;
}

int maskOf(const char* text, int count) {
  int mask = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == 'c') mask |= LUA_MASKCALL;
    if (*c == 'r') mask |= LUA_MASKRET;
    if (*c == 'l') mask |= LUA_MASKLINE;
  }
  return count > 0 ? mask | LUA_MASKCOUNT : mask;
}

}  // namespace

// Also puts the thread's hook back as the script set it (after a call that
// ran out, its count is 1).
void ScriptBudget::callScriptHook(lua_State* state, const lua_Debug* debug) {
  const bool scriptHook = pushScriptHook(state);
  const int mask = scriptHook ? hookField(state, kHookMask) : 0;
  const int count = scriptHook ? hookField(state, kHookCount) : 0;
  bool due = false;
  if (debug->event == LUA_HOOKCOUNT) {
    int left = 0;
    if (count > 0) {
      left = hookField(state, kHookLeft) - lua_gethookcount(state);
      due = left <= 0;
      if (due) left = count;
      lua_pushinteger(state, left);
      lua_rawseti(state, -2, kHookLeft);
    }
    putHook(state, mask & ~LUA_MASKCOUNT, left);
  } else {
    const int event = debug->event == LUA_HOOKTAILRET ? LUA_HOOKRET : debug->event;
    due = (mask & (1 << event)) != 0;
  }
  if (!due) {
    if (scriptHook) lua_pop(state, 1);
    return;
  }
  lua_rawgeti(state, -1, kHookFunction);
  lua_remove(state, -2);
  lua_pushstring(state, kHookEventNames[debug->event]);
  if (debug->currentline >= 0) {
    lua_pushinteger(state, debug->currentline);
  } else {
    lua_pushnil(state);
  }
  runInOwnThread(state, 2, 0);
}

// debug.sethook([thread,] hook, mask [, count]) as the debug library's, the
// script's hook called from the budget's.
int ScriptBudget::setScriptHook(lua_State* state) {
  int arg = 0;
  lua_State* thread = threadArgument(state, &arg);
  int mask = 0;
  int count = 0;
  const bool off = lua_isnoneornil(state, arg + 1);
  if (!off) {
    const char* text = luaL_checkstring(state, arg + 2);
    luaL_checktype(state, arg + 1, LUA_TFUNCTION);
    count = luaL_optint(state, arg + 3, 0);
    mask = maskOf(text, count);
  }
  pushRegistryEntry(state, &scriptHooksKey);
  if (!lua_istable(state, -1)) return luaL_error(state, "the hook table is gone");
  pushThreadArgument(state, arg);
  if (off) {
    lua_pushnil(state);
  } else {
    lua_createtable(state, 4, 0);
    lua_pushvalue(state, arg + 1);
    lua_rawseti(state, -2, kHookFunction);
    lua_pushinteger(state, mask);
    lua_rawseti(state, -2, kHookMask);
    lua_pushinteger(state, count);
    lua_rawseti(state, -2, kHookCount);
    lua_pushinteger(state, count);
    lua_rawseti(state, -2, kHookLeft);
  }
  lua_rawset(state, -3);
  putHook(thread, mask & ~LUA_MASKCOUNT, count);
  return 0;
}

// debug.gethook([thread]) as the debug library's: the script's own hook,
// its mask and count.
int ScriptBudget::getScriptHook(lua_State* state) {
  int arg = 0;
  threadArgument(state, &arg);
  pushRegistryEntry(state, &scriptHooksKey);
  if (lua_istable(state, -1)) {
    pushThreadArgument(state, arg);
    lua_rawget(state, -2);
  }
  if (!lua_istable(state, -1)) {
    lua_pushnil(state);
    lua_pushliteral(state, "");
    lua_pushinteger(state, 0);
    return 3;
  }
  const int mask = hookField(state, kHookMask);
  char text[4];
  char* end = text;
  if (mask & LUA_MASKCALL) *end++ = 'c';
  if (mask & LUA_MASKRET) *end++ = 'r';
  if (mask & LUA_MASKLINE) *end++ = 'l';
  *end = '\0';
  const int count = hookField(state, kHookCount);
  lua_rawgeti(state, -1, kHookFunction);
  lua_pushstring(state, text);
  lua_pushinteger(state, count);
  return 3;
}
