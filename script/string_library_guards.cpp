// The pattern functions of the string library behind a guard of their depth.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>

#include "script/library_guard_helpers.h"
#include "script/library_guards.h"
#include "script/script_limits.h"

namespace {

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

// gfind is the library's older name of gmatch, the same function.
enum class PatternCall { Find, Match, Gmatch, Gfind, Gsub };
constexpr const char* kPatternCallNames[] = {"find", "match", "gmatch", "gfind", "gsub"};

// string.find, match, gmatch, gfind or gsub: the library's own (upvalue 1, a C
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
  const bool anchors = call != PatternCall::Gmatch && call != PatternCall::Gfind;
  if (anchors && *pattern == '^') ++pattern;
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
  return callLibraryFunction(state);
}

}  // namespace

void guardStringLibrary(lua_State* state) {
  lua_getfield(state, LUA_GLOBALSINDEX, "string");
  if (lua_istable(state, -1)) {
    wrapLibraryField(state, "find", patternChecked<PatternCall::Find>);
    wrapLibraryField(state, "match", patternChecked<PatternCall::Match>);
    wrapLibraryField(state, "gmatch", patternChecked<PatternCall::Gmatch>);
    wrapLibraryField(state, "gfind", patternChecked<PatternCall::Gfind>);
    wrapLibraryField(state, "gsub", patternChecked<PatternCall::Gsub>);
  }
  lua_pop(state, 1);
}
