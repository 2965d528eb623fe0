// The coroutine library's resume and wrap, as the base library's, with the
// budget knowing which coroutine runs.
#include <lua.hpp>

#include "script/script_budget.h"

namespace {

// coroutine.status's names, by the order of CoroutineStatus.
enum CoroutineStatus { kRunning, kSuspended, kNormal, kDead };
constexpr const char* kStatusNames[] = {"running", "suspended", "normal", "dead"};

CoroutineStatus coroutineStatus(lua_State* state, lua_State* thread) {
  if (state == thread) return kRunning;
  switch (lua_status(thread)) {
    case LUA_YIELD: return kSuspended;
    case 0: {
      lua_Debug debug;
      if (lua_getstack(thread, 0, &debug) > 0) return kNormal;
      return lua_gettop(thread) == 0 ? kDead : kSuspended;
    }
    default: return kDead;
  }
}

}  // namespace

// The base library's resume of a coroutine: moves the arguments over,
// resumes it and moves its results (or its error) back. Returns their count,
// or -1 with the error on top.
int ScriptBudget::resume(lua_State* state, lua_State* thread, int argumentCount) {
  const CoroutineStatus status = coroutineStatus(state, thread);
  if (!lua_checkstack(thread, argumentCount))
    return luaL_error(state, "too many arguments to resume");
  if (status != kSuspended) {
    lua_pushfstring(state, "cannot resume %s coroutine", kStatusNames[status]);
    return -1;
  }
  lua_xmove(state, thread, argumentCount);
  lua_setlevel(state, thread);
  const int result = resumeTracked(thread, argumentCount);
  if (result == 0 || result == LUA_YIELD) {
    const int count = lua_gettop(thread);
    if (!lua_checkstack(state, count + 1)) return luaL_error(state, "too many results to resume");
    lua_xmove(thread, state, count);
    return count;
  }
  lua_xmove(thread, state, 1);
  return -1;
}

// coroutine.resume(co, ...) as the base library's.
int ScriptBudget::resumeCoroutine(lua_State* state) {
  lua_State* thread = lua_tothread(state, 1);
  luaL_argcheck(state, thread != nullptr, 1, "coroutine expected");
  const int count = resume(state, thread, lua_gettop(state) - 1);
  if (count < 0) {
    lua_pushboolean(state, 0);
    lua_insert(state, -2);
    return 2;
  }
  lua_pushboolean(state, 1);
  lua_insert(state, -(count + 1));
  return count + 1;
}

// coroutine.wrap(f) as the base library's: a function that resumes a new
// coroutine of f.
int ScriptBudget::wrapCoroutine(lua_State* state) {
  luaL_argcheck(state, lua_isfunction(state, 1) && !lua_iscfunction(state, 1), 1,
                "Lua function expected");
  lua_State* thread = lua_newthread(state);
  lua_pushvalue(state, 1);
  lua_xmove(state, thread, 1);
  lua_pushcclosure(state, resumeWrapped, 1);
  return 1;
}

// The function coroutine.wrap gives: (...) -> the coroutine's results; its
// error is raised again here, with this place before it.
int ScriptBudget::resumeWrapped(lua_State* state) {
  lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
  const int count = resume(state, thread, lua_gettop(state));
  if (count < 0) {
    if (lua_isstring(state, -1)) {
      luaL_where(state, 1);
      lua_insert(state, -2);
      lua_concat(state, 2);
    }
    return lua_error(state);
  }
  return count;
}
