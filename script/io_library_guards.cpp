// The io library's functions that hand the platform's C library an argument
// its Windows runtime ends the process on, and those that wait for another
// program (a pipe's).
#include <atomic>
#include <climits>
#include <cstring>

#include "script/closure_over_function.h"
#include "script/library_guard_helpers.h"
#include "script/library_guards.h"
#include "script/script_budget.h"

namespace {

// Whether `mode` is one the C runtimes take for fopen: 'r', 'w' or 'a', then
// at most one '+' and at most one of 'b' and 't', in any order. Windows's
// runtime ends the process on any other (the library passes the mode
// unchecked); the GNU one ignores what it does not know.
bool isOpenMode(const char* mode) {
  if (*mode == '\0' || std::strchr("rwa", *mode) == nullptr) return false;
  bool plus = false;
  bool kind = false;  // 'b' or 't'
  for (const char* c = mode + 1; *c != '\0'; ++c) {
    bool& seen = *c == '+' ? plus : kind;
    if ((*c != '+' && *c != 'b' && *c != 't') || seen) return false;
    seen = true;
  }
  return true;
}

// io.open(name [, mode]) as the io library's, for the modes above.
int openChecked(lua_State* state) {
  luaL_checkstring(state, 1);
  const char* mode = luaL_optstring(state, 2, "r");
  if (!isOpenMode(mode))
    return luaL_argerror(state, 2, lua_pushfstring(state, "invalid mode '%s'", mode));
  return callLibraryFunction(state);
}

// Whether `mode` is one the C runtimes take for popen: 'r' or 'w', then at
// most one of 'b' and 't' (which the GNU runtime refuses as the call's
// result, and Windows's takes).
bool isPipeMode(const char* mode) {
  return (mode[0] == 'r' || mode[0] == 'w') &&
         (mode[1] == '\0' || ((mode[1] == 'b' || mode[1] == 't') && mode[2] == '\0'));
}

// file:setvbuf(mode [, size]) as the io library's, a size outside 2 to
// INT_MAX refused for a buffer ("full" or "line"): Windows's runtime ends
// the process on it. The size is judged as the number it is, before the
// library converts it.
int setvbufChecked(lua_State* state) {
  const char* mode = lua_tostring(state, 2);
  const bool buffered =
      mode != nullptr && (std::strcmp(mode, "full") == 0 || std::strcmp(mode, "line") == 0);
  if (buffered && lua_isnumber(state, 3)) {
    const lua_Number size = lua_tonumber(state, 3);
    constexpr lua_Number kPastIntMax = static_cast<lua_Number>(INT_MAX) + 1;
    luaL_argcheck(state, size >= 2 && size < kPastIntMax, 3, "buffer size out of range");
  }
  return callLibraryFunction(state);
}

// The io library's environments, as the upvalues of the guards below: the
// library's own (its functions', holding the default input [1] and output
// [2]) and that of its pipes (io.popen's and its files').
constexpr int kIoEnvironment = 2;
constexpr int kPipeEnvironment = 3;

bool isPipe(lua_State* state, int index) {
  if (lua_type(state, index) != LUA_TUSERDATA) return false;
  lua_getfenv(state, index);
  const bool pipe = lua_rawequal(state, -1, lua_upvalueindex(kPipeEnvironment)) != 0;
  lua_pop(state, 1);
  return pipe;
}

// Whether the default input (1) or output (2) is a pipe.
bool defaultIsPipe(lua_State* state, int which) {
  lua_rawgeti(state, lua_upvalueindex(kIoEnvironment), which);
  const bool pipe = isPipe(state, -1);
  lua_pop(state, 1);
  return pipe;
}

// The file a call of the io library works on.
enum class Target {
  Argument,        // the first argument: the methods
  DefaultInput,    // io.read
  DefaultOutput,   // io.write, io.flush
  ArgumentOrInput  // io.lines: the default input without a file name
};

template <Target target>
bool targetIsPipe(lua_State* state) {
  if constexpr (target == Target::Argument) return isPipe(state, 1);
  if constexpr (target == Target::DefaultInput) return defaultIsPipe(state, 1);
  if constexpr (target == Target::DefaultOutput) return defaultIsPipe(state, 2);
  if constexpr (target == Target::ArgumentOrInput) {
    return lua_isnoneornil(state, 1) ? defaultIsPipe(state, 1) : false;
  }
}

// The iterator of a pipe's lines: the io library's, run over its upvalues
// (the file, whether to close it at the end) by wrapKeepingUpvalues; each
// call a wait.
int readPipeLine(lua_State* state) {
  const lua_CFunction iterator = wrappedFunction(state);
  ProgramWait wait;
  const int results = iterator(state);
  wait.countAndStopWhenOver(state);
  return results;
}

// A read, write or flush of the io library, or the making of a lines
// iterator (`lines`), as the library's: on a pipe, its time is the other
// program's and counts as a wait, and so does each call of the iterator.
template <Target target, bool lines = false>
int pipeWaitCounted(lua_State* state) {
  if (!targetIsPipe<target>(state)) return callLibraryFunction(state);
  ProgramWait wait;
  const int results = callLibraryFunction(state);
  if constexpr (lines) wrapKeepingUpvalues(state, readPipeLine);
  wait.countAndStopWhenOver(state);
  return results;
}

// io.close([file]) and file:close() as the library's (the same function,
// which closes the default output without a file): the close of a pipe,
// which waits for its program to end, counts that wait in the pipes' close
// function (below), and the call then stops when over its budget.
int closeChecked(lua_State* state) {
  const bool pipe = lua_isnone(state, 1) ? defaultIsPipe(state, 2) : isPipe(state, 1);
  const int results = callLibraryFunction(state);
  if (pipe) ScriptBudget::stopWhenOver(state);
  return results;
}

// io.popen(command [, mode]) as the io library's, for the modes above; the
// start of the command counts as a wait.
int popenChecked(lua_State* state) {
  luaL_checkstring(state, 1);
  const char* mode = luaL_optstring(state, 2, "r");
  if (!isPipeMode(mode))
    return luaL_argerror(state, 2, lua_pushfstring(state, "invalid mode '%s'", mode));
  ProgramWait wait;
  const int results = callLibraryFunction(state);
  wait.countAndStopWhenOver(state);
  return results;
}

// The pipes' close function, which the library calls itself (not through
// the interpreter, so it has no upvalues: the library's is kept here; it is
// the same function in every interpreter). Its wait for the program's end
// counts, wherever the close comes from (the collector's too, which must not
// fail: the stop comes at the script's next instruction).
std::atomic<lua_CFunction> libraryPipeClose{nullptr};

int closePipe(lua_State* state) {
  ProgramWait wait;
  const int results = libraryPipeClose.load(std::memory_order_relaxed)(state);
  wait.count();
  return results;
}

}  // namespace

void guardIoLibrary(lua_State* state) {
  const int top = lua_gettop(state);
  lua_getfield(state, LUA_GLOBALSINDEX, "io");
  const int io = top + 1;
  luaL_getmetatable(state, LUA_FILEHANDLE);
  const int files = top + 2;
  pushEnvironment(state, io, "read");
  pushEnvironment(state, io, "popen");
  const int ioEnvironment = top + 3;
  const int pipeEnvironment = top + 4;
  if (lua_istable(state, io) && lua_istable(state, files)) {
    lua_pushvalue(state, io);
    wrapLibraryField(state, "open", openChecked);
    lua_pop(state, 1);
    lua_pushvalue(state, files);
    wrapLibraryField(state, "setvbuf", setvbufChecked);
    lua_pop(state, 1);
  }
  if (lua_istable(state, pipeEnvironment))
    lua_getfield(state, pipeEnvironment, "__close");
  else
    lua_pushnil(state);
  if (lua_istable(state, io) && lua_istable(state, files) && lua_istable(state, ioEnvironment) &&
      lua_iscfunction(state, -1)) {
    libraryPipeClose.store(lua_tocfunction(state, -1), std::memory_order_relaxed);
    lua_pushcfunction(state, closePipe);
    lua_setfield(state, pipeEnvironment, "__close");
    for (const int table : {io, files}) {
      lua_pushvalue(state, table);
      lua_pushvalue(state, ioEnvironment);
      lua_pushvalue(state, pipeEnvironment);
      if (table == io) {
        wrapLibraryField(state, "popen", popenChecked, 2);
        wrapLibraryField(state, "read", pipeWaitCounted<Target::DefaultInput>, 2);
        wrapLibraryField(state, "write", pipeWaitCounted<Target::DefaultOutput>, 2);
        wrapLibraryField(state, "flush", pipeWaitCounted<Target::DefaultOutput>, 2);
        wrapLibraryField(state, "lines", pipeWaitCounted<Target::ArgumentOrInput, true>, 2);
      } else {
        wrapLibraryField(state, "read", pipeWaitCounted<Target::Argument>, 2);
        wrapLibraryField(state, "write", pipeWaitCounted<Target::Argument>, 2);
        wrapLibraryField(state, "flush", pipeWaitCounted<Target::Argument>, 2);
        wrapLibraryField(state, "lines", pipeWaitCounted<Target::Argument, true>, 2);
      }
      wrapLibraryField(state, "close", closeChecked, 2);
      lua_pop(state, 3);
    }
  }
  lua_settop(state, top);
}
