// The frame function's result table, read by callForTable (and by the read
// it makes, on its own), must give what a probe of every key 0..n-1 gives:
// the entry as lua_tonumber reads it (numbers, and strings the interpreter
// converts), 0 for anything else or nothing. The reference below is that probe, written plainly;
// each hostile table is checked against it, entry by entry, for several entry counts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "script/result_table_read.h"
#include "tests/script/interpreter_fixture.h"

namespace {

// The plain probe: table on top of the stack, one lookup per key, through
// the metamethods as lua_gettable does.
std::vector<double> probeEveryKey(lua_State* state, int entryCount) {
  std::vector<double> entries(entryCount);
  for (int i = 0; i < entryCount; ++i) {
    lua_pushnumber(state, i);
    lua_gettable(state, -2);
    entries[i] = lua_tonumber(state, -1);
    lua_pop(state, 1);
  }
  return entries;
}

bool sameNumber(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // -0 and 0 are told apart: a copy that loses the sign is a different read.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ResultTableTest : public InterpreterTest {
 protected:
  // Defines f() as the body, then compares callForTable with the probe.
  void expectSameAsProbe(const std::string& body) {
    lua_State* state = interpreter.state();
    const std::string chunk = "function f() " + body + " end";
    ASSERT_EQ(luaL_dostring(state, chunk.c_str()), 0) << body;
    for (int entryCount : {0, 1, 4, 200}) {
      lua_settop(state, 0);
      lua_getglobal(state, "f");
      ASSERT_EQ(lua_pcall(state, 0, 1, 0), 0) << body;
      ASSERT_TRUE(lua_istable(state, -1)) << body;
      const std::vector<double> expected = probeEveryKey(state, entryCount);
      // The read itself, with a slot past the entries that must stay.
      std::vector<double> read(entryCount + 1, -12345.0);
      readResultEntries(state, entryCount, read.data());
      for (int i = 0; i < entryCount; ++i) {
        EXPECT_TRUE(sameNumber(read[i], expected[i]))
            << body << "\n  entry " << i << " of " << entryCount << ": read " << read[i]
            << ", probe " << expected[i];
      }
      EXPECT_EQ(read[entryCount], -12345.0) << body << ": read past entry " << entryCount;
      lua_settop(state, 0);

      // Every slot starts as a value no probe gives, so a slot the read
      // skips shows.
      std::vector<double> results(entryCount + 1, -12345.0);
      ASSERT_TRUE(interpreter.callForTable(state, "f", 0, nullptr, entryCount, results.data()))
          << body;
      for (int i = 0; i < entryCount; ++i) {
        EXPECT_TRUE(sameNumber(results[i], expected[i]))
            << body << "\n  entry " << i << " of " << entryCount << ": read " << results[i]
            << ", probe " << expected[i];
      }
      EXPECT_EQ(results[entryCount], -12345.0) << body << ": wrote past entry " << entryCount;
    }
  }
};

TEST_F(ResultTableTest, HostileTablesReadAsAProbeOfEveryKey) {
  const char* const bodies[] = {
      // Shapes: empty, array part, hash part, holes, deleted entries.
      "return {}",
      "return {[0] = 1, 2, 3}",
      "return {[0] = 1, [5] = 2, [199] = 3, [42] = -0.0}",
      "return {1, nil, 3, nil, 5, [7] = 7}",
      "local t = {} for i = 0, 250 do t[i] = i * 2 end return t",
      "local t = {} for i = 250, 0, -1 do t[i] = i end return t",
      "local t = {} for i = 0, 199 do t[i] = i end for i = 0, 199, 3 do t[i] = nil end return t",
      "local t = {1, 2, 3} t[2] = nil t[100] = 4 t[100] = nil return t",
      // Keys no probe reaches: out of range, fractional, huge, strings,
      // other types.
      "return {[-1] = 1, [200] = 2, [1000] = 3, [-0.5] = 4}",
      "return {[1.5] = 9, [2.000000001] = 8, [3 - 1e-12] = 7, [2] = 6}",
      "return {[2^31] = 1, [-2^31] = 2, [2^53] = 3, [1/0] = 4, [-1/0] = 5, [2^63] = 6}",
      "return {['0'] = 5, ['1'] = 6, [' 2'] = 7, [3] = 'x'}",
      "return {[true] = 1, [print] = 2, [{}] = 3, [io.stdout] = 4, [1] = 5}",
      "local t = {[0] = 4} t[-0.0] = 9 return t",
      // Values: numeric strings, strings that are not numbers, every other
      // type, and the numbers JSON cannot hold.
      "return {[0] = '7', ' 0x10 ', '12.5', '1e3', '  5  ', '-0', '0x', '12abc', '', 'abc'}",
      "return {[0] = 'inf', '-inf', 'nan', '1e999', '  ', '\\t3\\n', '3 4', '.5', '5.'}",
      "return {[0] = true, false, {}, print, io.stdout, coroutine.create(function() end), 1}",
      "return {[0] = 0/0, 1/0, -1/0, -0.0, 2^-1074, 1.7976931348623157e308}",
      // Tables with a metatable are read through it.
      "return setmetatable({}, {__index = function(_, k) return k * 10 end})",
      "return setmetatable({[0] = 1}, {__index = {5, 6, '7'}})",
      "return setmetatable({[0] = 'x', 2}, {})",
  };
  for (const char* body : bodies) expectSameAsProbe(body);
  EXPECT_FALSE(interpreter.firstErrorReported());
}

// Random tables of every shape: keys in and around the read range, values of
// every kind the read must handle.
TEST_F(ResultTableTest, RandomTablesReadAsAProbeOfEveryKey) {
  ASSERT_EQ(luaL_dostring(interpreter.state(), R"(
    math.randomseed(17)
    local values = {function() return math.random() * 1000 - 500 end,
                    function() return tostring(math.random(-99, 99)) end,
                    function() return 'n' .. math.random(9) end,
                    function() return math.random(2) == 1 end,
                    function() return {} end,
                    function() return 0/0 end}
    function randomTable()
      local t = {}
      for _ = 1, math.random(0, 300) do
        local r = math.random(10)
        local key
        if r <= 6 then key = math.random(-5, 220)
        elseif r <= 8 then key = math.random() * 210
        elseif r == 9 then key = tostring(math.random(0, 199))
        else key = math.random(1, 3) == 1 and true or {} end
        t[key] = values[math.random(#values)]()
      end
      for _ = 1, math.random(0, 20) do t[math.random(0, 210)] = nil end
      return t
    end)"),
            0);
  for (int i = 0; i < 150; ++i) {
    // One table for both reads: a second call would draw another.
    ASSERT_EQ(luaL_dostring(interpreter.state(), "drawn = randomTable()"), 0);
    expectSameAsProbe("return drawn");
  }
  EXPECT_FALSE(interpreter.firstErrorReported());
}

}  // namespace
