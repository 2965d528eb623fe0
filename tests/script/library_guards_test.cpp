// The library calls that would end the host's process fail with an error in
// the script instead, and every other call of them gives what the library
// gives.
#include "script/library_guards.h"

#include <gtest/gtest.h>

#include <string>

#include "script/script_limits.h"
#include "tests/script/interpreter_fixture.h"

namespace {

using LibraryGuardsTest = InterpreterTest;

// The outcome of `expression` in `state`: pcall's status and results, each
// as tostring gives it, joined with '|' (an error's text with its place in
// the chunk).
std::string outcome(lua_State* state, const std::string& expression) {
  const std::string chunk =
      "local function pack(...) return {n = select('#', ...), ...} end\n"
      "local function collect(s, p) local t = {} for a, b in s:gmatch(p) do "
      "t[#t + 1] = tostring(a) .. ':' .. tostring(b) end return table.concat(t, ',') end\n"
      "local r = pack(pcall(function() return " +
      expression +
      " end))\n"
      "local out = {} for i = 1, r.n do out[i] = tostring(r[i]) end\n"
      "return table.concat(out, '|')";
  if (luaL_loadstring(state, chunk.c_str()) != 0 || lua_pcall(state, 0, 1, 0) != 0)
    return std::string("chunk failed: ") + lua_tostring(state, -1);
  std::string text = lua_tostring(state, -1);
  lua_pop(state, 1);
  return text;
}

// Patterns of every kind, anchors, captures, balances, frontiers, back
// references, plain finds, replacements of each type, the errors of bad
// patterns and bad arguments: what a plain interpreter gives, the place of
// an error in the chunk included.
TEST_F(LibraryGuardsTest, CallsThatWorkGiveWhatTheLibraryGives) {
  const char* const expressions[] = {
      "string.find('hello world', 'o w')",
      "string.find('hello world', 'l+')",
      "('a.b'):find('.', 1, true)",
      "('a.b'):find('%.', -2)",
      "string.find('hello', '(h)(e)')",
      "string.find('hello', '()ll()')",
      "string.find('hello', '^h'), string.find('hello', '^e'), string.find('hello', 'o$')",
      "string.match('key = value', '(%w+)%s*=%s*(%w+)')",
      "string.match('f(a(b)c)', '%b()')",
      "string.match('THE (quick) fox', '%f[%a]%a+', 5)",
      "string.match('abcabc', '(abc)%1')",
      "string.match('[x]]', '[]x[]+')",
      "string.match('2024-01-05', '(%d+)-(%d+)-(%d+)')",
      "string.match(12345, '3(4)')",
      "string.match('x?y', 'x(?\?)y')",
      "('aaa'):match(('a?'):rep(200000))",
      "collect('one two  three', '%a+')",
      "collect('k1=v1, k2=v2', '(%w+)=(%w+)')",
      "collect('^a^a', '^a')",
      "string.gsub('hello world', 'o', '0')",
      "('hello world'):gsub('(%w+)', '<%1>')",
      "('hello'):gsub('', '-')",
      "string.gsub('abc', '%w', {a = 1, b = true})",
      "string.gsub('abc', '%w', function(c) return c:upper() end, 2)",
      "string.gsub('abc', '^a', 'x')",
      "string.find('x', '%')",
      "string.find('x', '[a')",
      "string.match('x', '(()')",
      "string.gsub('x', '(x)', '%2')",
      "string.match('x', '%f')",
      "string.gsub('x', 'x', true)",
      "('x'):find({})",
      "string.find('x')",
      "string.find('x', 'x', {})",
      "string.gsub('x', 'x', 'y', 'z')",
      "string.gmatch('x', nil)",
      "unpack({1, 2, 3})",
      "unpack({1, 2, 3}, 2)",
      "unpack({1, 2, 3}, -1, 1)",
      "unpack({}, 5, 1)",
      "unpack({n = 1}, 2^31 - 1, 2^31 - 1)",
      "unpack({}, 1, 1e6)",
      "unpack('x')",
      "unpack({}, 'x')",
  };
  lua_State* plain = luaL_newstate();
  ASSERT_NE(plain, nullptr);
  luaL_openlibs(plain);
  for (const char* expression : expressions)
    EXPECT_EQ(outcome(interpreter.state(), expression), outcome(plain, expression)) << expression;
  lua_close(plain);
}

// What crashed the host: a range of 2^31 values for unpack, and patterns
// whose matching nests deeper than the host's stack, through each function
// and through the method syntax. A pattern at the deepest allowed still
// matches.
TEST_F(LibraryGuardsTest, CallsThatWouldEndTheProcessFail) {
  run("s = ('a'):rep(200000)");
  const std::string deepest = std::to_string(kMostPatternDepth - 1);
  const std::string tooDeep = std::to_string(kMostPatternDepth);
  const std::string tooComplex = "pattern too complex";
  const struct {
    std::string expression;
    std::string expected;  // a part of the outcome
  } cases[] = {
      {"unpack({}, 0, 2^31 - 1)", "too many results to unpack"},
      {"unpack({}, -2^31, 2^31 - 1)", "too many results to unpack"},
      {"string.find(s, ('a?'):rep(200000))", "string.find: " + tooComplex},
      {"s:match(('a*'):rep(200000))", "string.match: " + tooComplex},
      {"s:gmatch(('a-'):rep(200000))", "string.gmatch: " + tooComplex},
      {"s:gsub(('[a]+'):rep(200000), '')", "string.gsub: " + tooComplex},
      {"s:gsub('^' .. ('(a?)'):rep(100000), '')", "string.gsub: " + tooComplex},
      {"s:find(('a?'):rep(" + deepest + "))", "true|1|" + deepest},
      {"s:find(('a?'):rep(" + tooDeep + "))", tooComplex},
      {"s:find(('a?'):rep(200000), 1, true)", "true|nil"},
  };
  for (const auto& c : cases)
    EXPECT_NE(outcome(interpreter.state(), c.expression).find(c.expected), std::string::npos)
        << c.expression << ": " << outcome(interpreter.state(), c.expression);

  // The error names the place in the script that called.
  lua_State* state = interpreter.state();
  const std::string chunk = "local p = ('a?'):rep(5000)\nreturn s:gsub(p, '')";
  ASSERT_EQ(luaL_loadbuffer(state, chunk.data(), chunk.size(), "=Ostrane.lua"), 0);
  ASSERT_NE(lua_pcall(state, 0, 0, 0), 0);
  EXPECT_EQ(
      std::string(lua_tostring(state, -1)).rfind("Ostrane.lua:2: string.gsub: " + tooComplex, 0),
      0u)
      << lua_tostring(state, -1);
}

}  // namespace
