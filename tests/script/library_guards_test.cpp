// The library calls that would end the host's process, or hold it for
// minutes, fail with an error in the script instead, and every other call of
// them gives what the library gives.
#include "script/library_guards.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/diagnostics.h"
#include "script/script_limits.h"
#include "tests/script/interpreter_fixture.h"
#include "tests/support/temp_folder.h"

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
      // A file whose first line starts with '#' keeps its line numbers.
      "(function() local f = io.open(dir .. '/hash-error.lua', 'w') "
      "f:write('#!/bin/lua\\n\\nx=') f:close() return loadfile(dir .. '/hash-error.lua') end)()",
      "(function() local f = io.open(dir .. '/hash-error.lua', 'w') "
      "f:write('#!/bin/lua\\n\\nerror(\\'e\\')') f:close() "
      "return dofile(dir .. '/hash-error.lua') end)()",
      // The main chunk's frame is the script's too.
      "loadstring('local a = 1 debug.setlocal(1, 1, 2) return a')()",
      "(function() local t = {(function() debug.setlocal(2, 1, 5) return 1 end)()} "
      "return t end)()",
      "debug.getinfo(print, '>S')",
      "debug.getinfo(1, 'x')",
      "debug.getinfo(1, 'Sl').currentline, debug.getinfo(50)",
      // '>' with a level that names no frame: nil before the options are read.
      "debug.getinfo(50, '>S'), "
      "coroutine.wrap(function() return debug.getinfo(coroutine.running(), 9, '>S') end)()",
      "(function() local t, m = newproxy(), {} return debug.setmetatable(t, m), getmetatable(t) == "
      "m end)()",
      "debug.setmetatable(io.stdout, getmetatable(io.stdout)) == io.stdout",
      "debug.setmetatable(io.stdout, nil), io.type(io.stdout), "
      "debug.setmetatable(io.stdout, debug.getregistry()['FILE*']), io.type(io.stdout)",
      "os.date('%a %A %b %B %d %H %I %j %m %M %p %S %U %w %W %y %Y %% %', 86400 * 400)",
      "os.date('!%c|%x|%X', 0), os.date('!*t', 3600).hour, os.date('*t', 0) ~= nil",
      "os.date('!%Y-%m-%d', 32535215999), os.date('!%Y', -86400)",
      "os.date(5), os.date('%Y', 'x')",
      "os.getenv('PATH') ~= nil, os.getenv('QEV_NO_SUCH_VARIABLE'), os.getenv(('x'):rep(100))",
      "(function() local r = {} for _, mode in ipairs({'r', 'rb', 'r+', 'r+b', 'rb+', 'rt', "
      "'w', 'wb', 'w+', 'a', 'ab', 'a+', 'a+b'}) do local f = io.open(dir .. '/mode', mode) "
      "r[#r + 1] = io.type(f) f:close() end return table.concat(r, ',') end)()",
      "io.open(dir .. '/missing/file', 'r')",
      "(function() local f = io.open(dir .. '/mode', 'w') local r = {f:setvbuf('no', -1), "
      "f:setvbuf('full', 2), f:setvbuf('line', 2^31 - 1), f:setvbuf('full')} f:close() "
      "return unpack(r) end)()",
      "io.stdout:setvbuf('sometimes')",
      "(function() local p = io.popen('echo piped') local s = p:read('*l') "
      "return s, p:close() end)()",
      "(function() local r = {} for l in io.popen('printf \\'a\\\\nb\\''):lines() do "
      "r[#r + 1] = l end return table.concat(r) end)()",
      "(function() local p = io.popen('cat > /dev/null', 'w') return p:write('x'), "
      "p:flush(), io.close(p) end)()",
      "(function() local p = io.popen('echo in') io.input(p) local s = io.read() "
      "io.input(io.stdin) return s, p:close() end)()",
      "os.execute('exit 3')",
  };
  lua_State* plain = luaL_newstate();
  ASSERT_NE(plain, nullptr);
  luaL_openlibs(plain);
  qev_test::TempFolder temp;
  const std::filesystem::path& dir = temp.path();
  for (lua_State* state : {interpreter.state(), plain}) {
    lua_pushstring(state, dir.string().c_str());
    lua_setfield(state, LUA_GLOBALSINDEX, "dir");
  }
  for (const char* expression : expressions)
    EXPECT_EQ(outcome(interpreter.state(), expression), outcome(plain, expression)) << expression;
  lua_close(plain);
}

// The outcome of `expression` in `state`, run in a child process (a copy of
// this one), so that a call that crashes or holds the process (its guard
// taken away) fails its row and the test goes on: "crashed (signal N)", or
// "still running after N s".
std::string outcomeInChild(lua_State* state, const std::string& expression) {
  constexpr int kMostSeconds = 30;
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const std::string text = outcome(state, expression);
    for (std::size_t written = 0; written < text.size();) {
      const ssize_t n = write(ends[1], text.data() + written, text.size() - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(ends[1]);
  std::string text;
  pollfd readable{ends[0], POLLIN, 0};
  bool timedOut = false;
  for (;;) {
    const int ready = poll(&readable, 1, kMostSeconds * 1000);
    if (ready == 0) {
      timedOut = true;
      break;
    }
    char buffer[4096];
    const ssize_t n = read(ends[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  close(ends[0]);
  if (timedOut) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (timedOut) return "still running after " + std::to_string(kMostSeconds) + " s";
  if (WIFSIGNALED(status)) return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  return text;
}

// What crashed the host, or held it for good, each the script error it is
// now (a part of its outcome): a range of 2^31 values for unpack; patterns
// whose matching nests deeper than the host's stack, through each function
// and through the method syntax; values put in the frames of library
// functions (sort's table, gsub's subject, the coroutine a resume runs) or
// the io library's environments and its files' metatable given to what is
// no file; compiled chunks damaged to read
// a number as a string, by every way a script loads text; debug.getinfo's
// '>' with a level. What held the host for a minute and a half: an insert far
// below the list. And what Windows's C runtime ends the process on, which
// the GNU one takes: os.date's conversions it does not know and times past
// its last, fopen's and popen's modes, setvbuf's sizes, getenv's longest
// names. A pattern at the deepest allowed still matches.
TEST_F(LibraryGuardsTest, CallsThatWouldEndTheProcessFail) {
  run("s = ('a'):rep(200000)");
  qev_test::TempFolder temp;
  const std::filesystem::path& dir = temp.path();
  lua_pushstring(interpreter.state(), dir.string().c_str());
  lua_setfield(interpreter.state(), LUA_GLOBALSINDEX, "dir");
  // Any compiled chunk is refused, damaged or not: the interpreter does not
  // check the code it loads.
  run("bad = string.dump(function() return xyzzy end)\n"
      "local function write(name, text) local f = io.open(dir .. '/' .. name, 'wb') "
      "f:write(text) f:close() end\n"
      "write('bad.lua', bad) write('hashbang.lua', '#!/bin/lua\\n' .. bad)");
  // A variable whose name is longer than Windows's getenv takes: the GNU
  // runtime finds it.
  const std::string longName(32767, 'Q');
  ASSERT_EQ(setenv(longName.c_str(), "found", 1), 0);
  const std::string deepest = std::to_string(kMostPatternDepth - 1);
  const std::string tooDeep = std::to_string(kMostPatternDepth);
  const std::string tooComplex = "pattern too complex";
  const std::string outOfBounds = "bad argument #2 to 'insert' (position out of bounds)";
  const std::string notAFile = "debug.setmetatable: the metatable of the io library's files";
  const std::string badConversion = "bad argument #1 to 'date' (invalid conversion specifier '%";
  const std::string badSize = "bad argument #2 to 'setvbuf' (buffer size out of range)";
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
      {"(function() local p = newproxy() debug.setmetatable(p, getmetatable(io.stdout)) "
       "return p:close() end)()",
       notAFile},
      {"(function() local p = newproxy() debug.setmetatable(p, debug.getmetatable(io.stdout)) "
       "return p:read() end)()",
       notAFile},
      {"debug.getinfo(1, '>S')", "bad argument #2 to 'getinfo' (invalid option)"},
      // A level below 0 is a call a tail call left, found as such.
      {"debug.getinfo(-1, '>S')", "bad argument #2 to 'getinfo' (invalid option)"},
      {"debug.getinfo(0/0, '>S')", "bad argument #2 to 'getinfo' (invalid option)"},
      {"coroutine.wrap(function() return debug.getinfo(coroutine.running(), 1, '>S') end)()",
       "bad argument #3 to 'getinfo' (invalid option)"},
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
      {"os.date('%e')", badConversion + "e')"},
      {"os.date('!%Y %P', 0)", badConversion + "P')"},
      {"os.date('%Ez')", badConversion + "E')"},
      {"os.date('%#c')", badConversion + "#')"},
      {"os.date('%Y', 32535216000)", "true|nil"},
      {"os.getenv(('Q'):rep(32767))", "true|nil"},
      {"io.open(dir .. '/mode', 'rw')", "bad argument #2 to 'open' (invalid mode 'rw')"},
      {"io.open(dir .. '/mode', '')", "invalid mode ''"},
      {"io.open(dir .. '/mode', 'w+x')", "invalid mode 'w+x'"},
      {"io.open(dir .. '/mode', 'r++')", "invalid mode 'r++'"},
      {"io.open(dir .. '/mode', 'wbt')", "invalid mode 'wbt'"},
      {"io.popen('true', 'rw')", "bad argument #2 to 'popen' (invalid mode 'rw')"},
      {"io.popen('true', 'r+')", "invalid mode 'r+'"},
      {"io.open(dir .. '/mode', 'w'):setvbuf('full', 0)", badSize},
      {"io.open(dir .. '/mode', 'w'):setvbuf('line', -1)", badSize},
      {"io.open(dir .. '/mode', 'w'):setvbuf('full', 2^31)", badSize},
      {"io.open(dir .. '/mode', 'w'):setvbuf('full', 0/0)", badSize},
  };
  for (const auto& c : cases) {
    const std::string got = outcomeInChild(interpreter.state(), c.expression);
    EXPECT_NE(got.find(c.expected), std::string::npos) << c.expression << ": " << got;
  }
  unsetenv(longName.c_str());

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

int loadText(lua_State* state, void* text) {
  const auto& source = *static_cast<const std::string*>(text);
  return luaL_loadbuffer(state, source.data(), source.size(), "@Ostrane.lua");
}

// A command the script runs and the pipes of io.popen wait for another
// program: the wait counts against the call's budget (a tenth of a second
// here, the command sleeping three), and the call fails as the library call
// returns.
TEST(LibraryGuardWaitsTest, WaitsForOtherProgramsCount) {
  qev::os::control::reset();
  qev::os::control::setMessageBoxSink([](const auto&) {});
  qev::os::control::setDiagnosticSink([](const std::string&) {});
  SoundPack pack;
  SoundEngine engine{pack};
  const struct {
    const char* name;
    std::string chunk;
    const char* place;  // where the script stopped
  } cases[] = {
      {"os.execute", "x = 1\nos.execute('sleep 0.3')\nx = 3", "Ostrane.lua:2:"},
      {"a pipe's read", "local p = io.popen('sleep 0.3; echo x')\nlocal s = p:read('*a')\nx = 3",
       "Ostrane.lua:2:"},
      {"a pipe's close", "local p = io.popen('sleep 0.3')\np:close()\nx = 3", "Ostrane.lua:2:"},
      {"io.close of a pipe",
       "local p = io.popen('sleep 0.3', 'w')\np:write('x')\nio.close(p)\nx = 3", "Ostrane.lua:3:"},
      {"a pipe's lines",
       "local p = io.popen('sleep 0.3; echo x')\nfor l in p:lines() do end\nx = 3",
       "Ostrane.lua:2:"},
      {"io.read of a pipe", "io.input(io.popen('sleep 0.3; echo x'))\nlocal s = io.read()\nx = 3",
       "Ostrane.lua:2:"},
      {"io.lines of a pipe",
       "io.input(io.popen('sleep 0.3; echo x'))\nfor l in io.lines() do end\nx = 3",
       "Ostrane.lua:2:"},
      // The collector's close stops the script at its next look at the
      // clock, a few thousand instructions on (the count of a tenth of a
      // second's run is far more).
      {"a pipe the collector closes",
       "(function() local a = 1 local p = io.popen('sleep 0.3') p = nil end)()\n"
       "collectgarbage()\nfor i = 1, 1e9 do n = i end\nx = 3",
       "Ostrane.lua:3:"},
  };
  for (const auto& c : cases) {
    ScriptInterpreter interpreter{engine, std::chrono::milliseconds(100)};
    interpreter.create();
    ASSERT_NE(interpreter.state(), nullptr);
    qev::os::control::clearMessageBoxes();
    std::string chunk = c.chunk;
    testing::internal::CaptureStderr();
    EXPECT_EQ(interpreter.runChunk(interpreter.state(), loadText, &chunk, "Ostrane.lua"),
              ScriptInterpreter::ChunkRun::Failed)
        << c.name;
    testing::internal::GetCapturedStderr();
    const auto boxes = qev::os::control::messageBoxes();
    EXPECT_EQ(boxes.size(), 1u) << c.name;
    if (boxes.size() != 1) continue;
    EXPECT_TRUE(boxes[0].text.starts_with(c.place)) << c.name << ": " << boxes[0].text;
    EXPECT_TRUE(boxes[0].text.ends_with(": script ran longer than 0.1 s"))
        << c.name << ": " << boxes[0].text;
    lua_getfield(interpreter.state(), LUA_GLOBALSINDEX, "x");
    lua_getfield(interpreter.state(), LUA_GLOBALSINDEX, "n");
    EXPECT_NE(lua_tonumber(interpreter.state(), -2), 3) << c.name;
    EXPECT_LT(lua_tonumber(interpreter.state(), -1), 20000) << c.name;
    lua_pop(interpreter.state(), 2);
  }
  qev::os::control::reset();
}

}  // namespace
