#include "script/script_interpreter.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "platform/os/thread_cpu_clock.h"
#include "script/error_text_excerpt.h"
#include "tests/script/interpreter_fixture.h"

namespace {

using ScriptInterpreterTest = InterpreterTest;

TEST_F(ScriptInterpreterTest, PrintWritesOneStringAsItIs) {
  const struct {
    const char* call;
    std::string out;
  } cases[] = {
      {"print('a%sb%d')", "a%sb%d"},
      {"print('line')", "line"},
      {"print('a\\0b')", std::string("a\0b", 3)},
      {"print('x', 'y')", ""},
      {"print(5)", ""},
      {"print()", ""},
      {"print(nil)", ""},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    run(c.call);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.call;
  }
}

TEST_F(ScriptInterpreterTest, StandardLibrariesAreOpen) {
  run("assert(string and table and math and io and os and debug and package)");
}

// What the table the function returns becomes: entries read by the key i,
// numbers and numeric strings as numbers, everything else 0.
TEST_F(ScriptInterpreterTest, TableResultsAreReadByZeroBasedKeys) {
  const struct {
    const char* body;
    std::array<double, 4> expected;
  } cases[] = {
      {"return {[0]=5, 6, 7}", {5, 6, 7, 0}},
      {"return {6, 7}", {0, 6, 7, 0}},
      {"return {[0]='7', ' 0x10 ', '12.5'}", {7, 16, 12.5, 0}},
      {"return {[0]='x', true, {}, print}", {0, 0, 0, 0}},
      {"return setmetatable({}, {__index = function(_, k) return k * 10 end})", {0, 10, 20, 30}},
      {"return {[0]=1, [3]=0/0}", {1, 0, 0, NAN}},
  };
  for (const auto& c : cases) {
    run(std::string("function f() ") + c.body + " end");
    std::array<double, 4> results{};
    results.fill(-1);
    EXPECT_TRUE(interpreter.callForTable(interpreter.state(), "f", 0, nullptr, 4, results.data()))
        << c.body;
    for (int i = 0; i < 4; ++i) {
      if (std::isnan(c.expected[i]))
        EXPECT_TRUE(std::isnan(results[i])) << c.body;
      else
        EXPECT_EQ(results[i], c.expected[i]) << c.body << " entry " << i;
    }
  }
  EXPECT_FALSE(interpreter.firstErrorReported());
}

// Only the keys read are looked at: what else the table holds is never
// walked, however much. A table of a million other entries is read as fast
// as a small one, on the budget's own clock (walking it takes tens of
// milliseconds).
TEST_F(ScriptInterpreterTest, ATablesOtherEntriesAreNeverWalked) {
  ScriptInterpreter scripts{engine, std::chrono::seconds(30)};
  scripts.create();
  ASSERT_NE(scripts.state(), nullptr);
  ASSERT_EQ(luaL_dostring(scripts.state(), R"(
    state = {[0] = 5}
    for i = 1, 1000000 do state[i + 0.5] = i end
    function ostrane() return state end
  )"),
            0);
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  std::array<double, 200> results{};
  ASSERT_TRUE(scripts.callForTable(scripts.state(), "ostrane", 0, nullptr, 200, results.data()));
  const auto start = cpu.now();
  for (int frame = 0; frame < 5; ++frame) {
    ASSERT_TRUE(scripts.callForTable(scripts.state(), "ostrane", 0, nullptr, 200, results.data()));
  }
  EXPECT_LT(cpu.now() - start, std::chrono::milliseconds(10));
  EXPECT_EQ(results[0], 5);
  EXPECT_EQ(results[1], 0);
}

TEST_F(ScriptInterpreterTest, FrameFunctionGetsElementsOneToLast) {
  run("function ostrane(...) local a = {...} return {[0]=select('#', ...), a[1], a[4], a[199]} "
      "end");
  std::array<double, 200> inputs{};
  for (int i = 0; i < 200; ++i) inputs[i] = 1000 + i;
  std::array<double, 200> outputs{};
  ASSERT_TRUE(interpreter.callForTable(interpreter.state(), "ostrane", 200, inputs.data(), 200,
                                       outputs.data()));
  EXPECT_EQ(outputs[0], 199);
  EXPECT_EQ(outputs[1], 1001);
  EXPECT_EQ(outputs[2], 1004);
  EXPECT_EQ(outputs[3], 1199);
  EXPECT_EQ(outputs[4], 0);
}

// Every way of leaving no table: the results stay as they were, the line
// goes to stderr each time, and only the first error of the interpreter's
// life reaches a message box.
TEST_F(ScriptInterpreterTest, NoTableLeavesResultsAndReportsOnlyTheFirstError) {
  run("function number() return 5 end function nothing() end "
      "function fails() error('boom') end function failsWithTable() error({1, 2}) end "
      "function badIndex() return setmetatable({}, {__index = function() error('idx') end}) end");
  const struct {
    const char* name;
    bool failsInScript;
  } cases[] = {{"number", false}, {"nothing", false},       {"missing", true},
               {"fails", true},   {"failsWithTable", true}, {"badIndex", true}};
  for (const auto& c : cases) {
    std::array<double, 3> results{7, 8, 9};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        interpreter.callForTable(interpreter.state(), c.name, 0, nullptr, 3, results.data()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error, no table returned\n"), std::string::npos) << c.name;
    EXPECT_EQ(results, (std::array<double, 3>{7, 8, 9})) << c.name;
  }
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0,
                          nullptr);  // another caller's error
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("attempt to call a nil value"), std::string::npos);
  EXPECT_TRUE(interpreter.firstErrorReported());
}

TEST_F(ScriptInterpreterTest, FirstErrorTextGoesToBoxAndStderrOnce) {
  run("function fails() error('engine seized', 0) end");
  testing::internal::CaptureStderr();
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "engine seized\n");
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "engine seized");
  EXPECT_EQ(boxes[0].caption, "");
  EXPECT_EQ(boxes[0].style, qev::os::kMessageBoxIconError);
}

// An error's text as large as the script's memory allows is shown and
// written in part, with what was left out said, and only that part copied.
TEST_F(ScriptInterpreterTest, AHugeErrorTextIsShownInPart) {
  run("function fails() error(string.rep('engine seized ', 100000), 0) end");
  testing::internal::CaptureStderr();
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  const std::string written = testing::internal::GetCapturedStderr();
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(written, boxes[0].text + "\n");
  EXPECT_TRUE(boxes[0].text.starts_with("engine seized engine seized")) << boxes[0].text;
  EXPECT_TRUE(boxes[0].text.ends_with(" [... " + std::to_string(1400000 - kMostErrorTextBytes) +
                                      " more bytes not shown]"))
      << boxes[0].text.substr(kMostErrorTextBytes - 40);
}

// The text ends at its first zero byte, as the message box reads it: what
// follows is neither shown nor written.
TEST_F(ScriptInterpreterTest, AnErrorTextEndsAtAZeroByte) {
  run("function fails() error('engine\\0seized', 0) end");
  testing::internal::CaptureStderr();
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "engine\n");
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "engine");
}

// A number raised as the error shows as the interpreter writes numbers.
TEST_F(ScriptInterpreterTest, NumberRaisedAsTheErrorShowsItsText) {
  run("function fails() error(0.1, 0) end");
  testing::internal::CaptureStderr();
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "0.1\n");
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "0.1");
}

TEST_F(ScriptInterpreterTest, ErrorRaisedAsTableShowsAnEmptyBoxAndSetsTheFlag) {
  run("function fails() error({}) end function later() error('later') end");
  testing::internal::CaptureStderr();
  interpreter.callNumbers(interpreter.state(), "fails", 0, nullptr, 0, nullptr);
  interpreter.callNumbers(interpreter.state(), "later", 0, nullptr, 0, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "");
  EXPECT_TRUE(interpreter.firstErrorReported());
}

TEST_F(ScriptInterpreterTest, CallNumbersPassesNumbersAndReadsSinglePrecision) {
  run("function add(a, b) return a + b end function tenth() return 0.1 end "
      "function text() return '2.5' end function huge() return 1e300 end "
      "function fails() error('x', 0) end");
  const double args[] = {1.5, 2.25};
  const struct {
    const char* name;
    double expected;
  } cases[] = {{"add", 3.75},
               {"tenth", static_cast<double>(0.1f)},
               {"text", 2.5},
               {"huge", HUGE_VAL},
               {"fails", 0}};
  for (const auto& c : cases) {
    double results[2] = {-1, -1};
    const double r = interpreter.callNumbers(interpreter.state(), c.name, 2, args, 2, results);
    EXPECT_EQ(r, c.expected) << c.name;
    EXPECT_EQ(results[0], r) << c.name;
    EXPECT_EQ(results[1], 0) << c.name;
  }
  EXPECT_NEAR(static_cast<double>(0.1f), 0.100000001490116, 1e-15);
}

TEST_F(ScriptInterpreterTest, CallNumbersOnSomethingNotAFunctionCallsNothing) {
  run("notFunction = 5");
  for (const char* name : {"missing", "notFunction"}) {
    double result = -1;
    EXPECT_EQ(interpreter.callNumbers(interpreter.state(), name, 0, nullptr, 1, &result), 1e8);
    EXPECT_EQ(result, -1);
  }
  EXPECT_FALSE(interpreter.firstErrorReported());
}

int loadText(lua_State* state, void* text) {
  return luaL_loadstring(state, static_cast<const char*>(text));
}

const char* const kScriptWithoutOstrane =
    "function Ostrane() return {} end notAFunction = 5 function fails() error('boom', 0) end";

// The interpreter's error for calling a missing function names none. The
// maker is told the name the module looked for: with the first error for the
// calls that then fail (the frame function, the save functions), once per
// name for those a script may leave out (the sound-end and load functions).
// Only of a script whose chunk ran through: without one (none, one that does
// not load, one whose top level fails) the cause is told already and every
// function is missing, misspelt or not. What the calls do and show stays as
// it was.
TEST_F(ScriptInterpreterTest, AMissingFunctionIsNamed) {
  enum class Kind { Table, Numbers };
  const std::vector<std::pair<Kind, const char*>> everyCallback = {
      {Kind::Table, "ostrane"},         {Kind::Numbers, "soundEndCallback"},
      {Kind::Numbers, "LuaLoadLog"},    {Kind::Table, "LuaSaveLog"},
      {Kind::Numbers, "LuaLoadFlight"}, {Kind::Table, "LuaSaveFlight"}};
  const struct {
    const char* what;
    std::vector<std::pair<Kind, const char*>> calls;
    std::vector<std::string> told;  // the names
    const char* firstBox;
    const char* chunk = kScriptWithoutOstrane;  // null: no script runs
  } cases[] = {
      {"a misspelt frame function",
       {{Kind::Table, "ostrane"}, {Kind::Table, "ostrane"}},
       {"ostrane"},
       "attempt to call a nil value"},
      {"another error came first",
       {{Kind::Table, "fails"}, {Kind::Table, "ostrane"}, {Kind::Table, "LuaSaveLog"}},
       {},
       "boom"},
      {"the callbacks a script may leave out",
       {{Kind::Numbers, "soundEndCallback"},
        {Kind::Numbers, "soundEndCallback"},
        {Kind::Numbers, "notAFunction"},
        {Kind::Numbers, "LuaLoadLog"},
        {Kind::Table, "LuaSaveFlight"},
        {Kind::Numbers, "LuaLoadFlight"}},
       {"soundEndCallback", "LuaLoadLog", "LuaSaveFlight", "LuaLoadFlight"},
       "attempt to call a nil value"},
      {"every function there", {{Kind::Table, "Ostrane"}, {Kind::Numbers, "Ostrane"}}, {}, nullptr},
      {"no script", everyCallback, {}, "attempt to call a nil value", nullptr},
      {"a script that does not load",
       everyCallback,
       {},
       "attempt to call a nil value",
       "function ostrane() end end"},
      {"a script whose top level fails before its functions",
       everyCallback,
       {},
       "top",
       "error('top', 0) function ostrane() return {} end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> told;
    qev::os::control::reset();
    qev::os::control::setMessageBoxSink([](const auto&) {});
    qev::os::control::setDiagnosticSink([&told](const std::string& line) { told.push_back(line); });
    ScriptInterpreter fresh{engine};
    fresh.create();
    if (c.chunk != nullptr)
      fresh.runChunk(fresh.state(), loadText, const_cast<char*>(c.chunk), "Ostrane.lua");
    std::array<double, 101> values{};
    testing::internal::CaptureStderr();
    for (const auto& [kind, name] : c.calls) {
      if (kind == Kind::Table) {
        fresh.callForTable(fresh.state(), name, 1, values.data(), 101, values.data());
      } else {
        EXPECT_EQ(fresh.callNumbers(fresh.state(), name, 100, values.data(), 0, nullptr),
                  std::string(name) == "Ostrane" ? 0.0 : 1e8);
      }
    }
    testing::internal::GetCapturedStderr();
    std::vector<std::string> expected;
    for (const std::string& name : c.told)
      expected.push_back("Qev_Ostrane: the script has no function '" + name + "'");
    EXPECT_EQ(told, expected);
    const auto boxes = qev::os::control::messageBoxes();
    ASSERT_EQ(boxes.size(), c.firstBox != nullptr ? 1u : 0u);
    if (c.firstBox != nullptr) {
      EXPECT_EQ(boxes[0].text, c.firstBox);
    }
  }
}

TEST_F(ScriptInterpreterTest, HundredArgumentsReachTheLoadFunction) {
  run("function LuaLoadLog(...) n = select('#', ...) last = select(100, ...) end");
  std::array<double, 100> blob{};
  for (int i = 0; i < 100; ++i) blob[i] = i + 1;
  EXPECT_EQ(
      interpreter.callNumbers(interpreter.state(), "LuaLoadLog", 100, blob.data(), 0, nullptr),
      0.0);
  run("assert(n == 100 and last == 100)");
}

TEST_F(ScriptInterpreterTest, FailingGlobalsMetamethodIsReportedNotFatal) {
  run("setmetatable(_G, {__index = function(_, k) error('no global ' .. k, 0) end})");
  double result = -1;
  EXPECT_EQ(interpreter.callNumbers(interpreter.state(), "ostrane", 0, nullptr, 1, &result), 1e8);
  std::array<double, 2> results{3, 4};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(
      interpreter.callForTable(interpreter.state(), "ostrane", 0, nullptr, 2, results.data()));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error, no table returned\n");
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "no global ostrane");
}

// A call that never returns fails once it has run for its budget, with an
// error that names the line it was running, shown by the first-error rule;
// catching that error in the script does not let the call go on. The call
// stops the script: nothing of it is called until the aircraft is loaded
// again, and the interpreter then serves the next call as before.
TEST_F(ScriptInterpreterTest, CallThatNeverReturnsFailsAfterItsBudget) {
  // The budget's own clock, whatever else the machine runs.
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  const std::chrono::milliseconds budget{100};
  const struct {
    const char* name;
    const char* place;  // the line it was running
    std::function<void(ScriptInterpreter&)> call;
  } cases[] = {
      {"ostrane", "Ostrane.lua:1",
       [](ScriptInterpreter& scripts) {
         std::array<double, 2> results{7, 8};
         EXPECT_FALSE(scripts.callForTable(scripts.state(), "ostrane", 3,
                                           std::array{1.0, 2.0, 3.0}.data(), 2, results.data()));
         EXPECT_EQ(results, (std::array<double, 2>{7, 8}));
       }},
      {"soundEndCallback", "Ostrane.lua:3",
       [](ScriptInterpreter& scripts) {
         double result = -1;
         scripts.callNumbers(scripts.state(), "soundEndCallback", 0, nullptr, 1, &result);
         EXPECT_EQ(result, 0);
       }},
  };
  for (const auto& c : cases) {
    qev::os::control::clearMessageBoxes();
    ScriptInterpreter scripts(engine, budget);
    scripts.create();
    ASSERT_NE(scripts.state(), nullptr);
    const std::string script =
        "function ostrane(...) while true do end end\n"
        "function soundEndCallback()\n"
        "  while true do pcall(function() while true do end end) end end\n"
        "function quick() return 3 end";
    ASSERT_EQ(luaL_loadbuffer(scripts.state(), script.data(), script.size(), "@Ostrane.lua"), 0);
    ASSERT_EQ(lua_pcall(scripts.state(), 0, 0, 0), 0);
    testing::internal::CaptureStderr();
    const auto start = cpu.now();
    c.call(scripts);
    const auto took = cpu.now() - start;
    testing::internal::GetCapturedStderr();
    EXPECT_GE(took, budget) << c.name;
    EXPECT_LT(took, budget + std::chrono::seconds(1)) << c.name;
    const auto boxes = qev::os::control::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.name;
    EXPECT_EQ(boxes[0].text, std::string(c.place) + ": script ran longer than 0.1 s");
    EXPECT_TRUE(scripts.scriptStopped()) << c.name;
    double result = 0;
    EXPECT_EQ(scripts.callNumbers(scripts.state(), "quick", 0, nullptr, 1, &result),
              ScriptInterpreter::kNotAFunction)
        << c.name;
    scripts.resumeScript();
    EXPECT_EQ(scripts.callNumbers(scripts.state(), "quick", 0, nullptr, 1, &result), 3) << c.name;
  }
}

// Lua's allocator, failing every allocation after the first `allowed` ones:
// the interpreter is out of memory.
struct FailingAllocator {
  lua_Alloc real = nullptr;
  void* realContext = nullptr;
  int allowed = 0;

  static void* allocate(void* context, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* self = static_cast<FailingAllocator*>(context);
    if (newSize > 0 && newSize > oldSize) {
      if (self->allowed == 0) return nullptr;
      --self->allowed;
    }
    return self->real(self->realContext, block, oldSize, newSize);
  }
};

// Running out of memory anywhere in a call (the global's name, the stack
// for the arguments, the call itself, the table's entries) is a script
// error: the call fails, the process goes on, and once memory is back the
// interpreter works again.
TEST_F(ScriptInterpreterTest, RunningOutOfMemoryFailsTheCallAndNothingElse) {
  run("function ostrane(...) local t = {} for i = 0, 20 do t[i] = select('#', ...) + i end "
      "return t end "
      "function LuaLoadLog(...) local s = {...} n = #s end");
  std::vector<double> arguments(150, 1.0);
  const struct {
    const char* name;
    std::function<bool()> call;  // true when it gave a result
  } calls[] = {
      {"frame function",
       [&] {
         std::array<double, 21> results{};
         return interpreter.callForTable(interpreter.state(), "ostrane", 150, arguments.data(), 21,
                                         results.data()) &&
                results[20] == 169;
       }},
      {"many arguments",
       [&] {
         return interpreter.callNumbers(interpreter.state(), "LuaLoadLog", 150, arguments.data(), 0,
                                        nullptr) != ScriptInterpreter::kNotAFunction;
       }},
      {"name never used before",
       [&] {
         double result = 0;
         return interpreter.callNumbers(interpreter.state(), "LuaLoadFlight7", 0, nullptr, 1,
                                        &result) != ScriptInterpreter::kNotAFunction;
       }},
  };
  lua_State* state = interpreter.state();
  FailingAllocator failing;
  failing.real = lua_getallocf(state, &failing.realContext);
  for (const auto& c : calls) {
    for (int allowed = 0; allowed <= 40; ++allowed) {
      lua_gc(state, LUA_GCCOLLECT, 0);
      failing.allowed = allowed;
      lua_setallocf(state, FailingAllocator::allocate, &failing);
      testing::internal::CaptureStderr();
      const bool gaveResult = c.call();
      testing::internal::GetCapturedStderr();
      lua_setallocf(state, failing.real, failing.realContext);
      if (allowed == 0) {
        EXPECT_FALSE(gaveResult) << c.name;
      }
    }
  }
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "not enough memory");
  std::array<double, 21> results{};
  EXPECT_TRUE(
      interpreter.callForTable(state, "ostrane", 150, arguments.data(), 21, results.data()));
  EXPECT_EQ(results[20], 169);
}

// A script that keeps filling memory (strings kept in a table, or one
// string doubled) fails inside the interpreter once it would hold more than
// the cap: the call ends with the interpreter's memory error, reported once
// by the first-error rule, the process keeps its memory for itself, and once
// the script lets go of what it kept, its next call runs.
TEST_F(ScriptInterpreterTest, ScriptThatFillsMemoryFailsAtTheCapAndTheInterpreterGoesOn) {
  constexpr std::size_t kCap = std::size_t{8} << 20;
  ScriptInterpreter capped{engine, kScriptCallBudget, kCap};
  capped.create();
  lua_State* state = capped.state();
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(luaL_dostring(state, R"(
    kept = {}
    function ostrane()
      local piece = string.rep("x", 65536)
      while true do kept[#kept + 1] = piece .. #kept end
    end
    function LuaSaveLog()
      local s = "x"
      while true do s = s .. s end
    end
    function release() kept = {} collectgarbage() return {[0] = 1} end
  )"),
            0);
  for (const char* filling : {"ostrane", "LuaSaveLog"}) {
    SCOPED_TRACE(filling);
    testing::internal::CaptureStderr();
    std::array<double, 1> results{};
    EXPECT_FALSE(capped.callForTable(state, filling, 0, nullptr, 1, results.data()));
    testing::internal::GetCapturedStderr();
    EXPECT_LE(static_cast<std::size_t>(lua_gc(state, LUA_GCCOUNT, 0)) * 1024, kCap);
    // What the script could not get is still there for the process.
    EXPECT_NO_THROW(std::vector<char>(4 * kCap, 'x'));

    EXPECT_TRUE(capped.callForTable(state, "release", 0, nullptr, 1, results.data()));
    EXPECT_EQ(results[0], 1);
  }
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "not enough memory");
}

// A working script whose live data is over half the cap, making garbage on
// every frame, keeps running: each cycle of the collector ends before the
// cap. So does one that reads its memory (collectgarbage "count") between
// allocations, which leaves the collector's steps where they were.
TEST_F(ScriptInterpreterTest, GarbageIsCollectedBeforeTheCap) {
  constexpr std::size_t kCap = std::size_t{16} << 20;
  const struct {
    const char* name;
    const char* script;
  } cases[] = {
      {"live data over half the cap", R"(
        kept = {} for i = 1, 110000 do kept[i] = {i, i} end
        peak = 0
        function ostrane()
          for i = 1, 3000 do
            local garbage = {i, i}
            if i % 100 == 0 then peak = math.max(peak, collectgarbage("count")) end
          end
          return {[0] = 1}
        end
      )"},
      {"memory read between allocations", R"(
        function ostrane()
          for i = 1, 3000 do local garbage = {i, i} collectgarbage("count") end
          return {[0] = 1}
        end
      )"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qev::os::control::clearMessageBoxes();
    ScriptInterpreter capped{engine, kScriptCallBudget, kCap};
    capped.create();
    ASSERT_NE(capped.state(), nullptr);
    ASSERT_EQ(luaL_dostring(capped.state(), c.script), 0);
    int frames = 0;
    std::array<double, 1> results{};
    while (frames < 200 &&
           capped.callForTable(capped.state(), "ostrane", 0, nullptr, 1, results.data()))
      ++frames;
    EXPECT_EQ(frames, 200);
    EXPECT_TRUE(qev::os::control::messageBoxes().empty());
    // Not only short of the cap: each cycle ends with a sixteenth of it
    // still free, room for what a cycle's estimate may miss.
    lua_getfield(capped.state(), LUA_GLOBALSINDEX, "peak");
    EXPECT_LT(lua_tonumber(capped.state(), -1) * 1024, kCap - kCap / 16);
    lua_pop(capped.state(), 1);
  }
}

// A script that builds a text by appending a piece on every frame leaves the
// text before as garbage each time, and one concatenation holds three copies
// at once (the old text, the interpreter's buffer and the new text), the new
// one in a single allocation past every step of the collector. The text
// grows until those three no longer fit below the cap, whatever garbage
// waits; only then does the frame fail, with the interpreter's memory error,
// and so does every frame after, the live data filling the cap. Where the
// cap falls between two frames' needs differs with the piece's size.
TEST_F(ScriptInterpreterTest, ATextBuiltByAppendingGrowsUntilThreeCopiesFillTheCap) {
  constexpr std::size_t kCap = std::size_t{2} << 20;
  for (const std::size_t piece : {16 * 1024, 20 * 1024, 48 * 1024}) {
    SCOPED_TRACE(piece);
    qev::os::control::clearMessageBoxes();
    // Time is not what this is about (a sanitizer slows the copying).
    ScriptInterpreter capped{engine, std::chrono::seconds(60), kCap};
    capped.create();
    lua_State* state = capped.state();
    ASSERT_NE(state, nullptr);
    const std::string script = "piece = string.rep('x', " + std::to_string(piece) +
                               ") text = '' "
                               "function ostrane() text = text .. piece return {[0] = #text} end";
    ASSERT_EQ(luaL_dostring(state, script.c_str()), 0);
    lua_gc(state, LUA_GCCOLLECT, 0);
    const auto own = static_cast<std::size_t>(lua_gc(state, LUA_GCCOUNT, 0)) * 1024;
    std::size_t longest = 0;
    int failed = 0;
    for (int frame = 0; frame < 1000 && failed < 5; ++frame) {
      std::array<double, 1> results{};
      testing::internal::CaptureStderr();
      if (capped.callForTable(state, "ostrane", 0, nullptr, 1, results.data())) {
        EXPECT_EQ(failed, 0) << "a frame ran again after one failed, text " << results[0];
        longest = static_cast<std::size_t>(results[0]);
      } else {
        ++failed;
      }
      testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(failed, 5);
    // The next text and two copies of it did not fit beside the
    // interpreter's own memory.
    EXPECT_GT(own + 3 * (longest + piece), kCap) << "longest text " << longest;
    const auto boxes = qev::os::control::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "not enough memory");
  }
}

// A growth refused while garbage waits is followed by a full collection at
// the script's next instruction, also when nothing reached a step of the
// collector before (the refused growth is the concatenation's first): a
// script that catches the memory error (pcall) finds the room on its next
// try, within the same call.
TEST_F(ScriptInterpreterTest, AfterARefusedGrowthTheGarbageIsCollectedAtOnce) {
  ScriptInterpreter capped{engine, std::chrono::seconds(60), std::size_t{10} << 20};
  capped.create();
  lua_State* state = capped.state();
  ASSERT_NE(state, nullptr);
  // 6 MB of garbage beside a megabyte kept; four megabytes joined need 8 MB
  // (the text and the interpreter's buffer for it).
  ASSERT_EQ(luaL_dostring(state, R"(
    megabyte = string.rep("m", 2^20)
    local function fourMegabytes() return megabyte .. megabyte .. megabyte .. megabyte end
    function ostrane()
      local garbage = {}
      for i = 1, 6 do garbage[i] = megabyte:sub(i) end
      garbage = nil
      local first, message = pcall(fourMegabytes)
      local again = fourMegabytes()
      return {[0] = first and 1 or 0, message == "not enough memory" and 1 or 0, #again}
    end
  )"),
            0);
  std::array<double, 3> results{};
  ASSERT_TRUE(capped.callForTable(state, "ostrane", 0, nullptr, 3, results.data()));
  EXPECT_EQ(results[0], 0) << "the first try found room: the test shows nothing";
  EXPECT_EQ(results[1], 1);
  EXPECT_EQ(results[2], 4 << 20);
}

// A script that tunes its own collector (collectgarbage "setpause" under
// 100: collect without pause) runs at the interpreter's own pace, a few
// cycles for the garbage of a frame, not a whole cycle for every step the
// module takes. Cycles are counted by a proxy whose finalizer makes the
// next one.
TEST_F(ScriptInterpreterTest, AScriptsOwnCollectorSettingsKeepTheirPace) {
  const std::string frame = R"(
    cycles = 0
    local function sentinel()
      getmetatable(newproxy(true)).__gc = function() cycles = cycles + 1 sentinel() end
    end
    sentinel()
    kept = {} for i = 1, 60000 do kept[i] = {i, i, i, i} end
    function ostrane()
      local before = cycles
      for i = 1, 30000 do local garbage = {i} end
      ask()
      return {[0] = cycles - before}
    end
  )";
  const struct {
    const char* name;
    const char* settings;
    int asked;  // the cycles the script itself ends in ten frames
  } cases[] = {
      {"pause 10", "collectgarbage('setpause', 10) function ask() end", 0},
      {"pause 50", "collectgarbage('setpause', 50) function ask() end", 0},
      {"pause 50 and a step of its own each frame",
       "collectgarbage('setpause', 50) function ask() collectgarbage('step', 64) end", 0},
      {"pause 10 and a full collection each frame",
       "collectgarbage('setpause', 10) function ask() collectgarbage() end", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptInterpreter scripts{engine};
    scripts.create();
    ASSERT_NE(scripts.state(), nullptr);
    ASSERT_EQ(luaL_dostring(scripts.state(), (std::string(c.settings) + frame).c_str()), 0);
    double cycles = 0;
    for (int i = 0; i < 10; ++i) {
      std::array<double, 1> results{};
      ASSERT_TRUE(scripts.callForTable(scripts.state(), "ostrane", 0, nullptr, 1, results.data()));
      cycles += results[0];
    }
    // About 2 MB of garbage a frame over 6 MB kept: a plain interpreter
    // ends a cycle every two or three frames; a cycle for each of the
    // module's steps would be thirty a frame.
    EXPECT_LE(cycles, c.asked + 6);
  }
}

// A script that stops its collector, makes garbage, starts the collector
// again and makes much more in the same call in few instructions stays
// within a small cap: the step that fell due while the collector was
// stopped comes at once, not at the budget's next look at the clock.
TEST_F(ScriptInterpreterTest, ACollectorRestartedStepsAtOnce) {
  // Time is not what this is about: under a sanitizer the garbage alone
  // takes more than a budget's worth.
  ScriptInterpreter capped{engine, std::chrono::seconds(60), std::size_t{4} << 20};
  capped.create();
  ASSERT_NE(capped.state(), nullptr);
  ASSERT_EQ(luaL_dostring(capped.state(), R"(
    function ostrane()
      collectgarbage("stop")
      for i = 1, 10 do local garbage = string.rep("x", 50000) .. i end
      collectgarbage("restart")
      for i = 1, 400 do local garbage = string.rep("y", 50000) .. i end
      return {[0] = 1}
    end
  )"),
            0);
  std::array<double, 1> results{};
  EXPECT_TRUE(capped.callForTable(capped.state(), "ostrane", 0, nullptr, 1, results.data()));
  EXPECT_TRUE(qev::os::control::messageBoxes().empty());
}

// The unload's save comes after a full collection: the garbage the script
// left is gone and its finalizers have run, each within the budget, so a
// finalizer that never returns (also a library function calling the
// script's code) is stopped there and the save is still asked.
TEST_F(ScriptInterpreterTest, UnloadSaveCollectsTheScriptsGarbageFirst) {
  const std::chrono::milliseconds budget{100};
  // Three seconds of the process's CPU time: a finalizer past the budget
  // shows as a save that came late, on the budget's own clock.
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  const std::string spin = " local t = os.clock() while os.clock() - t < 3 do end";
  const struct {
    const char* name;
    std::string garbage;  // a proxy left to the collector
  } cases[] = {
      {"finalizer returns",
       "getmetatable(newproxy(true)).__gc = function() finalized = finalized + 1 end"},
      {"finalizer never returns",
       "getmetatable(newproxy(true)).__gc = function() finalized = finalized + 1" + spin + " end"},
      {"tostring as the finalizer, its __tostring never returns",
       "local m = getmetatable(newproxy(true)) m.__gc = tostring "
       "m.__tostring = function() finalized = finalized + 1" +
           spin + " end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptInterpreter scripts(engine, budget);
    scripts.create();
    ASSERT_NE(scripts.state(), nullptr);
    const std::string chunk =
        "finalized = 0 " + c.garbage + " function LuaSaveLog() return {[0] = finalized} end";
    ASSERT_EQ(luaL_dostring(scripts.state(), chunk.c_str()), 0);
    std::array<double, 1> results{-1};
    testing::internal::CaptureStderr();
    const auto start = cpu.now();
    EXPECT_TRUE(scripts.callForTableAtUnload(scripts.state(), "LuaSaveLog", 1, results.data()));
    EXPECT_LT(cpu.now() - start, budget + std::chrono::seconds(1));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(results[0], 1);
  }
}

// The collection before the unload's save restarts the interpreter's own
// collector, which would run finalizers with the hooks off (one the save sets
// raw, past the metatable's guard, never under the budget). It is stopped
// again: garbage made outside any call stays until the budget steps it.
TEST_F(ScriptInterpreterTest, UnloadSaveLeavesTheCollectorToTheBudget) {
  ScriptInterpreter scripts(engine, std::chrono::milliseconds{100});
  scripts.create();
  lua_State* state = scripts.state();
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(luaL_dostring(state, "function LuaSaveLog() return {[0] = 1} end"), 0);
  std::array<double, 1> results{-1};
  ASSERT_TRUE(scripts.callForTableAtUnload(state, "LuaSaveLog", 1, results.data()));
  const int before = lua_gc(state, LUA_GCCOUNT, 0);
  ASSERT_EQ(luaL_dostring(state, "for i = 1, 100000 do local t = {} end"), 0);
  EXPECT_GT(lua_gc(state, LUA_GCCOUNT, 0) - before, 2000) << "kilobytes of garbage kept";
}

}  // namespace
