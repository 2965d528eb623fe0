// The os library's functions that hand the platform's C library an argument
// its Windows runtime ends the process on, and the one that waits for
// another program.
#include <cstring>
#include <ctime>
#include <limits>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"

namespace {

// The conversions Windows's strftime knows, each a single letter: on any
// other the runtime ends the process. The library hands strftime '%' and
// the one character after it, whatever it is.
constexpr const char* kDateConversions = "aAbBcdHIjmMpSUwWxXyYzZ%";

// The last time Windows's gmtime and localtime take (the end of the year
// 3000, UTC; 2038 with a 32-bit time_t): past it the runtime ends the
// process.
constexpr double kLastDateTime =
    sizeof(std::time_t) >= 8 ? 32535215999.0 : static_cast<double>(0x7fffd27f);

// Whether `time` is a time_t the platform's date functions take. Below
// time_t's range, NaN included, there is no time_t to convert to.
bool isDateTime(lua_Number time) {
  constexpr double kFirst = static_cast<double>(std::numeric_limits<std::time_t>::min());
  return time >= kFirst && time <= kLastDateTime;
}

// os.date([format [, time]]) as the os library's. A time the platform has no
// date for gives nil, as the library gives for one its C library finds no
// date for; a conversion Windows's strftime does not know is refused.
int dateChecked(lua_State* state) {
  const char* format = luaL_optstring(state, 1, "%c");
  if (lua_isnumber(state, 2) && !isDateTime(lua_tonumber(state, 2))) {
    lua_pushnil(state);
    return 1;
  }
  if (*format == '!') ++format;
  if (std::strcmp(format, "*t") != 0) {
    for (const char* c = format; *c != '\0'; ++c) {
      if (*c != '%' || c[1] == '\0') continue;
      ++c;
      if (std::strchr(kDateConversions, *c) == nullptr) {
        return luaL_argerror(state, 1,
                             lua_pushfstring(state, "invalid conversion specifier '%%%c'", *c));
      }
    }
  }
  return callLibraryFunction(state);
}

// The longest environment variable name Windows's getenv takes, less one:
// on a longer name the runtime ends the process.
constexpr std::size_t kMostNameBytes = 32766;

// os.getenv(name) as the os library's; a name longer than any variable's
// gives nil, as the library gives for a name no variable has.
int getenvChecked(lua_State* state) {
  if (std::strlen(luaL_checkstring(state, 1)) > kMostNameBytes) {
    lua_pushnil(state);
    return 1;
  }
  return callLibraryFunction(state);
}

// os.execute([command]) as the os library's; the command's time is a wait.
int executeCounted(lua_State* state) {
  ProgramWait wait;
  const int results = callLibraryFunction(state);
  wait.countAndStopWhenOver(state);
  return results;
}

}  // namespace

void guardOsLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "os");
  if (lua_istable(state, -1)) {
    wrapLibraryField(state, "date", dateChecked);
    wrapLibraryField(state, "getenv", getenvChecked);
    wrapLibraryField(state, "execute", executeCounted);
  }
  lua_pop(state, 1);
}
