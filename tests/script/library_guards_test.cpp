// The library calls that would end the host's process, or hold it for
// minutes, fail with an error in the script instead, and every other call of
// them gives what the library gives.
#include "script/library_guards.h"

#include <gtest/gtest.h>

#include <filesystem>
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
      "collect('one two', '%a+'), collect('x', ('a?'):rep(50))",
      "(function() local r = {} for w in ('a b'):gfind('%a') do r[#r + 1] = w end "
      "return table.concat(r) end)()",
      "(function() local t = {1, 2} table.insert(t, 1, 'a') table.insert(t, 4, 'b') "
      "table.insert(t, 'c') return table.concat(t, ',') end)()",
      "table.insert({}, 1, 'a'), table.insert({1}, 'x', 2)",
      "table.insert({1}), table.insert({1}, 1, 2, 3)",
      "table.insert(nil, 1, 2)",
      "loadstring('return 1 + 1')()",
      "loadstring('return +', 'chunk')",
      "type(loadstring(''))",
      "loadstring({})",
      "type(load(function() return nil end))",
      "(function() local p = {'return ', '4', ' * 2'} local i = 0 "
      "return load(function() i = i + 1 return p[i] end, 'pieces')() end)()",
      "(function() local p = {'', string.dump(function() end)} local i = 0 "
      "return load(function() i = i + 1 return p[i] end) end)() ~= nil",
      "(function() local p = {'return ', 5} local i = 0 "
      "return load(function() i = i + 1 return p[i] end)() end)()",
      "load(function() return {} end)",
      "load('x')",
      "loadfile(dir .. '/missing.lua')",
      "dofile(dir .. '/missing.lua')",
      "(function() local f = io.open(dir .. '/source.lua', 'w') "
      "f:write('#!/bin/lua\\nreturn ...') f:close() "
      "return loadfile(dir .. '/source.lua')(7), dofile(dir .. '/source.lua') end)()",
      "(function() local f = io.open(dir .. '/error.lua', 'w') f:write('\\n\\nx=') f:close() "
      "return loadfile(dir .. '/error.lua') end)()",
      "(function() local f = io.open(dir .. '/error.lua', 'w') f:write('error(\\'e\\')') "
      "f:close() return dofile(dir .. '/error.lua') end)()",
      "(function() local f = io.open(dir .. '/mod.lua', 'w') f:write('return {...}') f:close() "
      "package.path = dir .. '/?.lua' return require('mod')[1] end)()",
      "(function() package.path = ';;' .. dir .. '/?.lua;' .. dir .. '/?/x.lua' "
      "return require('a.b') end)()",
      "(function() package.path = 5 return require('a') end)()",
      "(function() package.path = {} return require('a') end)()",
      "(function() local a, b = 1, 2 debug.setlocal(1, 2, 'x') return a, b end)()",
      "(function(...) local a = 1 return debug.setlocal(1, 1, 2), debug.setlocal(1, 9, 2), a "
      "end)()",
      "debug.setlocal(50, 1, 1)",
      "debug.setlocal(coroutine.create(print), 0, 1, 1)",
      "(function() local co = coroutine.create(function(a) coroutine.yield() return a end) "
      "coroutine.resume(co, 1) debug.setlocal(co, 1, 1, 9) return coroutine.resume(co) end)()",
      "debug.setlocal('x')",
      "(function() local f = function() return x end debug.setfenv(f, {x = 3}) "
      "return f(), debug.getfenv(f).x end)()",
      "debug.getfenv(print) == _G, debug.setfenv(newproxy(), {}) ~= nil",
      "debug.setfenv(1, {})",
      "getfenv(io.write) == _G, io.write('')",
      // A position from 1 on moves at most the list; past its end it sets
      // that entry. A numeric string or a fraction is a position too.
      "(function() local t = {} table.insert(t, 5, 'x') return t[5], #t end)()",
      "(function() local t = {1, 2} table.insert(t, 4, 'v') return t[3], t[4] end)()",
      "(function() local t = {} table.insert(t, 2^31 - 1, 'v') return next(t) end)()",
      "(function() local t = {1} table.insert(t, '1', 0) table.insert(t, 2.9, 5) "
      "return table.concat(t, ',') end)()",
  };
  lua_State* plain = luaL_newstate();
  ASSERT_NE(plain, nullptr);
  luaL_openlibs(plain);
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "library_guards";
  std::filesystem::create_directories(dir);
  for (lua_State* state : {interpreter.state(), plain}) {
    lua_pushstring(state, dir.string().c_str());
    lua_setfield(state, LUA_GLOBALSINDEX, "dir");
  }
  for (const char* expression : expressions)
    EXPECT_EQ(outcome(interpreter.state(), expression), outcome(plain, expression)) << expression;
  lua_close(plain);
}

// What crashed the host: a range of 2^31 values for unpack; patterns whose
// matching nests deeper than the host's stack, through each function and
// through the method syntax; values put in the frames of library functions
// (sort's table, gsub's subject, the coroutine a resume runs); the io
// library's environments changed under it; compiled chunks damaged to read
// a number as a string, by every way a script loads text. And what held the
// host for a minute and a half: an insert far outside the list. A pattern
// at the deepest allowed still matches.
TEST_F(LibraryGuardsTest, CallsThatWouldEndTheProcessFail) {
  run("s = ('a'):rep(200000)");
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "library_guards";
  std::filesystem::create_directories(dir);
  lua_pushstring(interpreter.state(), dir.string().c_str());
  lua_setfield(interpreter.state(), LUA_GLOBALSINDEX, "dir");
  // Any compiled chunk is refused, damaged or not: the interpreter does not
  // check the code it loads.
  run("bad = string.dump(function() return xyzzy end)\n"
      "local function write(name, text) local f = io.open(dir .. '/' .. name, 'wb') "
      "f:write(text) f:close() end\n"
      "write('bad.lua', bad) write('hashbang.lua', '#!/bin/lua\\n' .. bad)");
  const std::string deepest = std::to_string(kMostPatternDepth - 1);
  const std::string tooDeep = std::to_string(kMostPatternDepth);
  const std::string tooComplex = "pattern too complex";
  const std::string outOfBounds = "bad argument #2 to 'insert' (position out of bounds)";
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
      {"s:gfind(('a-'):rep(200000))", "string.gfind: " + tooComplex},
      {"table.sort({3, 2, 1}, function(a, b) debug.setlocal(2, 1, 5) return a < b end)",
       "debug.setlocal: level 2 is the frame of the library function 'sort'"},
      {"s:gsub('a', function() debug.setlocal(2, 1, nil) collectgarbage() end)",
       "debug.setlocal: level 2 is the frame of the library function 'gsub'"},
      {"select(2, coroutine.resume(coroutine.create(function() "
       "local inner = coroutine.create(function(o) debug.setlocal(o, 0, 1, nil) "
       "collectgarbage() end) "
       "return select(2, coroutine.resume(inner, coroutine.running())) end)))",
       "debug.setlocal: level 0 is the frame of the library function"},
      {"debug.setlocal(0, 1, 1)", "debug.setlocal: level 0 is the frame of the library function"},
      {"debug.setfenv(io.stdout, {})",
       "debug.setfenv: the environment of a file or function of "
       "the io library is the library's own"},
      {"debug.setfenv(io.tmpfile(), {})", "debug.setfenv: the environment of a file"},
      {"debug.setfenv(io.open(dir .. '/bad.lua'), {})", "debug.setfenv: the environment of a file"},
      {"debug.setfenv(io.read, {})", "debug.setfenv: the environment of a file"},
      {"debug.setfenv(io.popen, {})", "debug.setfenv: the environment of a file"},
      {"debug.getfenv(io.stderr)", "debug.getfenv: the environment of a file"},
      {"debug.getfenv(io.lines)", "debug.getfenv: the environment of a file"},
      {"debug.getfenv(io.popen)", "debug.getfenv: the environment of a file"},
      {"loadstring(bad)",
       "true|nil|loadstring: the text is a compiled chunk; a script loads "
       "source text only"},
      {"loadstring(bad, '=named')", "true|nil|loadstring: =named is a compiled chunk"},
      {"(function() local b = bad return load(function() local p = b b = nil return p end) end)()",
       "true|nil|load: the text of the reader function is a compiled chunk"},
      {"(function() local b = bad return load(function() local p = b:sub(1, 1) b = b:sub(2) "
       "return p end) end)()",
       "true|nil|load: the text of the reader function is a compiled chunk"},
      {"loadfile(dir .. '/bad.lua')", "true|nil|loadfile: " + (dir / "bad.lua").string() +
                                          " is a compiled chunk; a script loads source text only"},
      {"loadfile(dir .. '/hashbang.lua')",
       "true|nil|loadfile: " + (dir / "hashbang.lua").string() + " is a compiled chunk"},
      {"dofile(dir .. '/bad.lua')",
       "false|dofile: " + (dir / "bad.lua").string() + " is a compiled chunk"},
      {"(function() package.path = dir .. '/?.lua' return require('hashbang') end)()",
       "false|error loading module 'hashbang' from file '" + (dir / "hashbang.lua").string() +
           "':\n\trequire: " + (dir / "hashbang.lua").string() + " is a compiled chunk"},
      {"table.insert({1, 2}, -2^31, 'v')", outOfBounds},
      {"table.insert({1, 2}, 0, 'v')", outOfBounds},
      {"table.insert({}, 0.5, 'v')", outOfBounds},
      {"table.insert({1, 2}, 2^31, 'v')", outOfBounds},
      {"table.insert({1, 2}, 2^32 - 2, 'v')", outOfBounds},
      {"table.insert({1, 2}, 0/0, 'v')", outOfBounds},
      {"table.insert({1, 2}, -1/0, 'v')", outOfBounds},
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
