#include "script/library_guards.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "script/script_limits.h"

namespace {

// unpack(list [, i [, j]]) as the base library's, with the count of values
// taken in 64 bits: the library's own overflows for a range of 2^31 values
// and goes on to push them all.
int unpackChecked(lua_State* state) {
  luaL_checktype(state, 1, LUA_TTABLE);
  const int first = luaL_optint(state, 2, 1);
  const int last = luaL_opt(state, luaL_checkint, 3, luaL_getn(state, 1));
  if (first > last) return 0;
  const std::int64_t count = std::int64_t{last} - first + 1;
  if (count > INT_MAX || !lua_checkstack(state, static_cast<int>(count)))
    return luaL_error(state, "too many results to unpack");
  for (int i = first;; ++i) {
    lua_rawgeti(state, 1, i);
    if (i == last) break;
  }
  return static_cast<int>(count);
}

// The end of the single-character class at `p`, as the matcher reads it; null
// where the pattern is malformed (the matcher fails there, going no deeper).
const char* classEnd(const char* p) {
  const char first = *p++;
  if (first == '%') return *p == '\0' ? nullptr : p + 1;
  if (first == '[') {
    if (*p == '^') ++p;
    do {
      if (*p == '\0') return nullptr;
      if (*(p++) == '%' && *p != '\0') ++p;
    } while (*p != ']');
    return p + 1;
  }
  return p;
}

// The deepest the library's matcher recurses matching `pattern` (up to its
// first NUL, where the matcher stops reading) against a subject of
// `subjectLength` bytes. Each frame is one level: the first call, and a
// recursion for each single-character item followed by '*' or '-' (which
// may match nothing) and for each '?' or '+' item (each matching a byte of
// the subject first), and for each capture's '(' and ')' (at most
// LUA_MAXCAPTURES of either are reached). Everything else loops in place.
std::size_t matchDepth(const char* p, std::size_t subjectLength) {
  std::size_t emptyRepeats = 0;
  std::size_t byteRepeats = 0;
  std::size_t opens = 0;
  std::size_t closes = 0;
  while (p != nullptr && *p != '\0') {
    if (*p == '(') {
      ++opens;
      p += p[1] == ')' ? 2 : 1;
    } else if (*p == ')') {
      ++closes;
      ++p;
    } else if (*p == '%' && p[1] == 'b') {
      if (p[2] == '\0' || p[3] == '\0') break;
      p += 4;
    } else if (*p == '%' && p[1] == 'f') {
      p += 2;
      p = *p == '[' ? classEnd(p) : nullptr;
    } else if (*p == '%' && std::isdigit(static_cast<unsigned char>(p[1]))) {
      p += 2;
    } else if (*p == '$' && p[1] == '\0') {
      break;
    } else {
      p = classEnd(p);
      if (p == nullptr) break;
      if (*p == '?' || *p == '+') {
        ++byteRepeats;
        ++p;
      } else if (*p == '*' || *p == '-') {
        ++emptyRepeats;
        ++p;
      }
    }
  }
  const std::size_t captures = LUA_MAXCAPTURES;
  return 1 + emptyRepeats + std::min(byteRepeats, subjectLength) + std::min(opens, captures) +
         std::min(closes, captures);
}

enum class PatternCall { Find, Match, Gmatch, Gsub };
constexpr const char* kPatternCallNames[] = {"find", "match", "gmatch", "gsub"};

// string.find, match, gmatch or gsub: the library's own (upvalue 1, a C
// function that reads no upvalues of its own), once the pattern is known to
// nest no deeper than the host's stack allows. The arguments are checked
// here first, as the library checks them, so that a bad one is named as it
// is there.
template <PatternCall call>
int patternChecked(lua_State* state) {
  std::size_t subjectLength = 0;
  luaL_checklstring(state, 1, &subjectLength);
  const char* pattern = luaL_checkstring(state, 2);
  if constexpr (call == PatternCall::Find || call == PatternCall::Match) {
    luaL_optinteger(state, 3, 1);
  } else if constexpr (call == PatternCall::Gsub) {
    luaL_optinteger(state, 4, 0);
    const int replacement = lua_type(state, 3);
    luaL_argcheck(state,
                  replacement == LUA_TNUMBER || replacement == LUA_TSTRING ||
                      replacement == LUA_TFUNCTION || replacement == LUA_TTABLE,
                  3, "string/function/table expected");
  }
  // A plain find does not match patterns.
  const bool plain = call == PatternCall::Find && lua_toboolean(state, 4);
  // gmatch has no anchor; the others take a leading '^' as one.
  if (call != PatternCall::Gmatch && *pattern == '^') ++pattern;
  const std::size_t depth = plain ? 0 : matchDepth(pattern, subjectLength);
  if (depth > kMostPatternDepth) {
    luaL_where(state, 1);
    lua_pushfstring(state,
                    "string.%s: pattern too complex (its matching would nest %d levels deep, "
                    "more than the %d the host's stack allows)",
                    kPatternCallNames[static_cast<int>(call)],
                    static_cast<int>(std::min<std::size_t>(depth, INT_MAX)),
                    static_cast<int>(kMostPatternDepth));
    lua_concat(state, 2);
    return lua_error(state);
  }
  // The library's function runs in this call's place, on the same arguments,
  // so that an error it raises itself is placed at the script's line and
  // names this function as the script called it, as it would unwrapped.
  return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

// Replaces table[name] (the table on top) with `replacement` over the
// library's function as its upvalue.
void wrapField(lua_State* state, const char* name, lua_CFunction replacement) {
  lua_getfield(state, -1, name);
  lua_pushcclosure(state, replacement, 1);
  lua_setfield(state, -2, name);
}

}  // namespace

void guardLibraryFunctions(lua_State* state) {
  lua_pushcfunction(state, unpackChecked);
  lua_setfield(state, LUA_GLOBALSINDEX, "unpack");
  lua_getfield(state, LUA_GLOBALSINDEX, "string");
  if (lua_istable(state, -1)) {
    wrapField(state, "find", patternChecked<PatternCall::Find>);
    wrapField(state, "match", patternChecked<PatternCall::Match>);
    wrapField(state, "gmatch", patternChecked<PatternCall::Gmatch>);
    wrapField(state, "gsub", patternChecked<PatternCall::Gsub>);
  }
  lua_pop(state, 1);
}
