// The budget of a call into the script cannot be taken away or gone around:
// not by the script's own hooks, not in a coroutine, not in an error handler,
// not in a finalizer, not when the interpreter closes, not by library calls
// that each run long. A script's hooks of its own still work. What a call
// costs is CPU time, the host thread's and the sound worker's on its
// requests, never the time a thread waits.
#include "script/script_budget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "platform/os/thread_cpu_clock.h"
#include "script/script_interpreter.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

namespace {

constexpr std::chrono::milliseconds kBudget{100};

int loadText(lua_State* state, void* text) {
  const auto& source = *static_cast<const std::string*>(text);
  return luaL_loadbuffer(state, source.data(), source.size(), "@Ostrane.lua");
}

// Spends `cpuTime` of the calling thread's CPU time.
void spin(std::chrono::nanoseconds cpuTime) {
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  const auto end = cpu.now() + cpuTime;
  while (cpu.now() < end) {
  }
}

// The script's countAndLook(spun, counted, times): spins `spun` budgets of
// the host thread's CPU time, then counts `counted` budgets against the
// running call `times` times (a count of "huge" is the most there is), then
// looks at the budget. lookedPast tells whether the look let it go on.
bool lookedPast = false;

int countAndLook(lua_State* state) {
  const double spun = lua_tonumber(state, 1);
  const bool huge = lua_type(state, 2) == LUA_TSTRING;
  const double counted = lua_tonumber(state, 2);
  const int times = static_cast<int>(luaL_optinteger(state, 3, 1));
  spin(std::chrono::duration_cast<std::chrono::nanoseconds>(spun * kBudget));
  for (int i = 0; i < times; ++i) {
    ScriptBudget::running()->countWait(
        huge ? std::chrono::nanoseconds::max()
             : std::chrono::duration_cast<std::chrono::nanoseconds>(counted * kBudget));
  }
  lookedPast = false;
  ScriptBudget::stopWhenOver(state);
  lookedPast = true;
  return 0;
}

// The script's spendTheBudget(): counts two budgets against the running call
// and looks at nothing.
int spendTheBudget(lua_State*) {
  ScriptBudget::running()->countWait(2 * kBudget);
  return 0;
}

class ScriptBudgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::os::control::reset();
    qev::os::control::setMessageBoxSink([](const auto&) {});
    qev::os::control::setDiagnosticSink(
        [this](const std::string& line) { diagnostics.push_back(line); });
  }
  void TearDown() override {
    scripts.reset();
    engine.shutdown();
    xaudio2_host::reset();
    qev::os::control::reset();
  }

  // A running engine over a pack of one sound, id 1.
  void startSounds() {
    const auto tone = soundgen::encodeOggVorbis(soundgen::tone(440, 44100, 1, 44100));
    const auto bytes = soundpack::buildSoundPack({{1, tone}});
    const auto file = qev_test::writeBytes(
        folder.path() / "Sounds.pk", {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    ASSERT_EQ(pack.load(file), PackLoad::Loaded);
    std::filesystem::remove(file);
    ASSERT_TRUE(engine.init());
  }

  // A fresh interpreter with `chunk` loaded and run as the gauge does.
  // The global "megabyte" holds a string of 1 MB, made outside the budget
  // (under a sanitizer, making it takes a good part of a short budget);
  // countAndLook and spendTheBudget are the functions above.
  ScriptInterpreter::ChunkRun load(std::string chunk, std::chrono::milliseconds budget = kBudget) {
    scripts.emplace(engine, budget);
    scripts->create();
    EXPECT_NE(scripts->state(), nullptr);
    const std::string megabyte(std::size_t{1} << 20, 'x');
    lua_pushlstring(scripts->state(), megabyte.data(), megabyte.size());
    lua_setfield(scripts->state(), LUA_GLOBALSINDEX, "megabyte");
    lua_register(scripts->state(), "countAndLook", countAndLook);
    lua_register(scripts->state(), "spendTheBudget", spendTheBudget);
    qev::os::control::clearMessageBoxes();
    diagnostics.clear();
    return scripts->runChunk(scripts->state(), loadText, &chunk, "Ostrane.lua");
  }

  void frame() {
    std::vector<double> values(200, 0.0);
    testing::internal::CaptureStderr();
    scripts->callForTable(scripts->state(), "ostrane", 200, values.data(), 200, values.data());
    testing::internal::GetCapturedStderr();
  }

  double global(const char* name) {
    lua_getfield(scripts->state(), LUA_GLOBALSINDEX, name);
    const double value = lua_tonumber(scripts->state(), -1);
    lua_pop(scripts->state(), 1);
    return value;
  }

  static std::vector<std::string> boxes() {
    std::vector<std::string> texts;
    for (const auto& box : qev::os::control::messageBoxes()) texts.push_back(box.text);
    return texts;
  }

  qev_test::TempFolder folder;
  SoundPack pack;
  SoundEngine engine{pack};
  std::optional<ScriptInterpreter> scripts;
  std::vector<std::string> diagnostics;
};

const char* const kStoppedLine =
    " ran longer than 0.1 s; the script is stopped until the aircraft is loaded again";

// Each way a script reached around the budget: the call comes back within a
// few budgets, its error is shown once and the script is stopped, once.
TEST_F(ScriptBudgetTest, NoWayAroundTheBudget) {
  enum class When { Load, Frame, Close };
  // Three seconds of the process's CPU time: far past the budget, yet with an
  // end, so a way around the budget shows as a call that took too long, not
  // as a test that never ends.
  const std::string spin = "local t = os.clock() while os.clock() - t < 3 do end";
  const struct {
    const char* name;
    std::string script;
    When when;
  } cases[] = {
      {"hook removed at load", "debug.sethook() while true do end", When::Load},
      {"hook removed in the frame", "function ostrane() debug.sethook() while true do end end",
       When::Frame},
      {"hook set to nil", "function ostrane() debug.sethook(nil) while true do end end",
       When::Frame},
      {"a line hook of the script's",
       "function ostrane() debug.sethook(function() end, 'l') while true do end end", When::Frame},
      {"a rare count hook of the script's",
       "function ostrane() debug.sethook(function() end, '', 1e9) while true do end end",
       When::Frame},
      {"the script's hook never returns",
       "function ostrane() debug.sethook(function() while true do end end, '', 1) local x = 1 end",
       When::Frame},
      {"hook removed in a coroutine",
       "function ostrane() coroutine.wrap(function() debug.sethook() while true do end end)() end",
       When::Frame},
      {"coroutine made after the hook is removed",
       "function ostrane() debug.sethook() "
       "coroutine.resume(coroutine.create(function() while true do end end)) end",
       When::Frame},
      {"a coroutine's hook removed from outside",
       "function ostrane() local co = coroutine.create(function() while true do end end) "
       "debug.sethook(co) coroutine.resume(co) end",
       When::Frame},
      {"xpcall(spin, spin)",
       "local function spin() while true do end end function ostrane() xpcall(spin, spin) end",
       When::Frame},
      {"a looping handler of an error",
       "function ostrane() xpcall(function() error('x') end, function() while true do end end) "
       "end",
       When::Frame},
      {"a looping handler of the script's hook's error",
       "function ostrane() xpcall(function() debug.sethook(function() error('h') end, '', 1) "
       "local x = 1 end, function() while true do end end) end",
       When::Frame},
      {"a looping finalizer collected in the frame",
       "function ostrane() local p = newproxy(true) "
       "getmetatable(p).__gc = function() while true do end end p = nil collectgarbage() end",
       When::Frame},
      {"a looping finalizer collected as the frame allocates",
       "function ostrane() getmetatable(newproxy(true)).__gc = function() while true do end end "
       "for i = 1, 1e9 do local t = {} end end",
       When::Frame},
      // A finalizer put in place where nothing sees it (rawset; an assignment
      // to a "__gc" the metatable already has; the file handles' metatable),
      // then allocation enough for the collector to run it.
      {"a looping finalizer set raw, collected as the frame allocates",
       "function ostrane() rawset(getmetatable(newproxy(true)), '__gc', "
       "function() while true do end end) "
       "for i = 1, 100 do local s = string.rep('x', 65536) .. i end end",
       When::Frame},
      {"a looping finalizer put over another, collected as the frame allocates",
       "function ostrane() local m = getmetatable(newproxy(true)) m.__gc = function() end "
       "m.__gc = function() while true do end end "
       "for i = 1, 100 do local s = string.rep('x', 65536) .. i end end",
       When::Frame},
      {"a looping finalizer of the file handles, collected as the frame allocates",
       "function ostrane() getmetatable(io.stdout).__gc = function() while true do end end "
       "io.tmpfile() for i = 1, 100 do local s = string.rep('x', 65536) .. i end end",
       When::Frame},
      // A library function as the finalizer: it calls the script's own code
      // (a "__tostring", a "__call"), or raises an error whose handler then
      // runs where the collector was stepped.
      {"tostring as a finalizer, its __tostring looping, collected as the frame allocates",
       "function ostrane() local m = getmetatable(newproxy(true)) "
       "m.__tostring = function() " +
           spin +
           " end m.__gc = tostring "
           "for i = 1, 1e9 do local t = {} end end",
       When::Frame},
      {"pcall as a finalizer, its __call looping, in an explicit collection",
       "function ostrane() local p = newproxy(true) local m = getmetatable(p) "
       "m.__call = function() " +
           spin + " end m.__gc = pcall p = nil collectgarbage() end",
       When::Frame},
      {"error as a finalizer as the frame allocates, its xpcall handler looping",
       "function ostrane() getmetatable(newproxy(true)).__gc = error "
       "xpcall(function() for i = 1, 1e9 do local t = {} end end, function() " +
           spin + " end) end",
       When::Frame},
      {"tostring as a finalizer at close",
       "p = newproxy(true) local m = getmetatable(p) m.__tostring = function() " + spin +
           " end m.__gc = tostring",
       When::Close},
      {"pcall as a finalizer given with debug.setmetatable at close",
       "p = newproxy() debug.setmetatable(p, {__gc = pcall, __call = function() " + spin + " end})",
       When::Close},
      // Library calls that each run long, a few instructions apart: the
      // budget's look at the clock every few thousand instructions would not
      // come before the frame ends.
      {"long string calls",
       "function ostrane() for i = 1, 2000 do local u = megabyte:upper() end end", When::Frame},
      {"long string calls in a coroutine",
       "function ostrane() "
       "coroutine.wrap(function() for i = 1, 2000 do local u = megabyte:upper() end end)() end",
       When::Frame},
      {"long string calls caught",
       "function ostrane() for i = 1, 2000 do pcall(string.upper, megabyte) end end", When::Frame},
      {"a library function calling one back",
       "function ostrane() for i = 1, 50 do string.gsub(megabyte, '.', string.upper) end end",
       When::Frame},
      {"a looping finalizer at close",
       "p = newproxy(true) getmetatable(p).__gc = function() while true do end end", When::Close},
      {"a looping finalizer set raw at close",
       "p = newproxy(true) local m = getmetatable(p) m.__gc = function() end "
       "rawset(m, '__gc', function() while true do end end)",
       When::Close},
      {"finalizers that put a looping one on each other at close",
       "a, b = newproxy(true), newproxy(true) local ma, mb = getmetatable(a), getmetatable(b) "
       "ma.__gc = function() end mb.__gc = function() end "
       "ma.__gc = function() mb.__gc = function() while true do end end end "
       "mb.__gc = function() ma.__gc = function() while true do end end end",
       When::Close},
      {"a looping finalizer given with debug.setmetatable at close",
       "p = newproxy() debug.setmetatable(p, {__gc = function() while true do end end})",
       When::Close},
  };
  // The budget is the thread's CPU time: the call runs at least that long,
  // and is stopped soon after whatever else the machine runs.
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  for (const auto& c : cases) {
    scripts.reset();
    const auto start = cpu.now();
    const auto run = load(c.script);
    if (c.when == When::Frame) {
      EXPECT_EQ(run, ScriptInterpreter::ChunkRun::Ran) << c.name;
      frame();
    }
    if (c.when == When::Close) scripts->close();
    const auto took = cpu.now() - start;
    EXPECT_GE(took, kBudget) << c.name;
    EXPECT_LT(took, 10 * kBudget) << c.name;
    const char* function = c.when == When::Load    ? "Ostrane.lua"
                           : c.when == When::Frame ? "ostrane"
                                                   : "__gc";
    // Named by the line it was running, wherever that was (a finalizer, a
    // handler, a library function's caller); coroutine.wrap puts the place
    // of the resume before the error it passes on.
    const std::string error = "Ostrane.lua:1: script ran longer than 0.1 s";
    const auto shown = boxes();
    EXPECT_EQ(shown.size(), 1u) << c.name;
    if (shown.size() != 1u) continue;
    EXPECT_TRUE(shown[0].ends_with(error)) << c.name << ": " << shown[0];
    if (c.when == When::Close) {
      EXPECT_TRUE(diagnostics.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(diagnostics, std::vector<std::string>{"Qev_Ostrane: the script's " +
                                                    std::string(function) + kStoppedLine})
        << c.name;
    // Stopped: the next frame calls nothing and costs nothing.
    const auto next = cpu.now();
    frame();
    EXPECT_LT(cpu.now() - next, kBudget) << c.name;
    EXPECT_EQ(diagnostics.size(), 1u) << c.name;
  }
}

const char* const kStoppedAtLine2 = "Ostrane.lua:2: script ran longer than 0.1 s";

// What the module's functions cost: the host thread's CPU time in them
// (Sound.Play starts a voice on it), once, and the sound worker's CPU time
// spent opening each sound Sound.Create waits for. Time either thread only
// waits (asleep here, as when a busy machine gives it no core) costs
// nothing: two calls that each wait a whole budget run through. Calls that
// each spend a quarter of it end the call as the fourth returns (the third,
// when opening the sounds takes long, as under a sanitizer). The budget is
// longer than the other tests' so that what a sanitizer adds to each call
// stays small beside the quarters.
TEST_F(ScriptBudgetTest, TheModulesFunctionsCostCpuTimeNotWaits) {
  using xaudio2_host::Call;
  constexpr std::chrono::milliseconds budget{400};
  const auto loop = [](const char* before, const char* body, int times) {
    return std::string(before) + " done = 0\nfor i = 1, " + std::to_string(times) + " do " + body +
           " done = done + 1 end";
  };
  const char* const create = "Sound.Stop(Sound.Create(1, true))";
  const char* const play = "Sound.Play(id)";
  const char* const playable = "local id = Sound.Create(1, true)";
  const struct {
    const char* name;
    Call call;
    bool spins;
    std::string script;
  } cases[] = {
      {"the worker spins opening each sound", Call::CreateSourceVoice, true, loop("", create, 8)},
      {"the worker sleeps opening each sound", Call::CreateSourceVoice, false, loop("", create, 2)},
      {"the host thread spins in each Sound.Play", Call::Start, true, loop(playable, play, 8)},
      {"the host thread sleeps in each Sound.Play", Call::Start, false, loop(playable, play, 2)},
  };
  startSounds();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xaudio2_host::reset();
    if (c.spins) {
      xaudio2_host::busyCall(c.call, budget / 4);
    } else {
      xaudio2_host::slowCall(c.call, budget);
    }
    const auto run = load(c.script, budget);
    xaudio2_host::reset();
    engine.stopAll();
    engine.waitForWorker();
    if (!c.spins) {
      EXPECT_EQ(run, ScriptInterpreter::ChunkRun::Ran);
      EXPECT_EQ(global("done"), 2);
      EXPECT_TRUE(boxes().empty());
      continue;
    }
    EXPECT_EQ(run, ScriptInterpreter::ChunkRun::Failed);
    // Counted twice, the second call would end it.
    EXPECT_GE(global("done"), 2);
    EXPECT_LE(global("done"), 3);
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].ends_with("Ostrane.lua:2: script ran longer than 0.4 s")) << shown[0];
    EXPECT_EQ(diagnostics, std::vector<std::string>{
                               "Qev_Ostrane: the script's Ostrane.lua ran longer than 0.4 s; the "
                               "script is stopped until the aircraft is loaded again"});
  }
}

// The time counted in one call of a frame carries to the frame's later
// calls, as their CPU time does; the next frame starts afresh.
TEST_F(ScriptBudgetTest, ACountedCostIsSharedByTheFramesCalls) {
  ASSERT_EQ(load("calls = 0\n"
                 "function soundEndCallback() calls = calls + 1 countAndLook(0, 0.6) end"),
            ScriptInterpreter::ChunkRun::Ran);
  const auto call = [this] {
    double result = 0;
    testing::internal::CaptureStderr();
    scripts->callNumbers(scripts->state(), "soundEndCallback", 0, nullptr, 1, &result);
    testing::internal::GetCapturedStderr();
  };
  for (int frame = 0; frame < 2; ++frame) call();
  EXPECT_EQ(global("calls"), 2);
  EXPECT_TRUE(boxes().empty());
  {
    const ScriptInterpreter::FrameBudget frameBudget(*scripts);
    call();
    EXPECT_TRUE(boxes().empty());
    call();
  }
  EXPECT_EQ(global("calls"), 4);
  const auto shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].ends_with("Ostrane.lua:2: script ran longer than 0.1 s")) << shown[0];
  EXPECT_TRUE(scripts->scriptStopped());
}

// The look at the budget after a count tells at once, whatever the watchdog
// has seen: a count that, with the CPU time the call has used, passes the
// budget stops the call there; one that does not lets it go on.
TEST_F(ScriptBudgetTest, ALookRightAfterACountStopsACallItSpent) {
  const struct {
    const char* call;
    bool stops;
  } cases[] = {
      {"countAndLook(0, 2)", true},         {"countAndLook(0.6, 0.5)", true},
      {"countAndLook(0, 0.5)", false},      {"countAndLook(0.3, 0.5)", false},
      {"countAndLook(0, 'huge', 3)", true},
  };
  for (const auto& c : cases) {
    lookedPast = false;
    const auto run = load(std::string("\n") + c.call);
    EXPECT_EQ(lookedPast, !c.stops) << c.call;
    EXPECT_EQ(run, c.stops ? ScriptInterpreter::ChunkRun::Failed : ScriptInterpreter::ChunkRun::Ran)
        << c.call;
    const auto expectedBoxes =
        c.stops ? std::vector<std::string>{kStoppedAtLine2} : std::vector<std::string>{};
    EXPECT_EQ(boxes(), expectedBoxes) << c.call;
  }
}

// A count made while the frame's table is read (from its "__index") stops
// the frame there, with no instruction of the script after it: the table is
// not taken.
TEST_F(ScriptBudgetTest, TheFramesTableReadEndsWithALookAtTheBudget) {
  ASSERT_EQ(load("local out = setmetatable({}, {__index = spendTheBudget})\n"
                 "for i = 0, 198 do out[i] = 1 end\n"
                 "function ostrane() return out end"),
            ScriptInterpreter::ChunkRun::Ran);
  std::vector<double> values(200, 7.0);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(
      scripts->callForTable(scripts->state(), "ostrane", 1, values.data(), 200, values.data()));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(values, std::vector<double>(200, 7.0));
  EXPECT_EQ(boxes(), std::vector<std::string>{"ostrane: script ran longer than 0.1 s"});
  EXPECT_TRUE(scripts->scriptStopped());
}

// debug.gethook shows them, not the budget's.
TEST_F(ScriptBudgetTest, TheScriptsOwnHooksStillWork) {
  ASSERT_EQ(load(R"(
    local function loop(n) for i = 1, n do end end
    counts = 0
    debug.sethook(function(event) if event == 'count' then counts = counts + 1 end end, '', 100)
    loop(10000)
    local f, mask, count = debug.gethook()
    ownHookShown = (type(f) == 'function' and mask == '' and count == 100) and 1 or 0
    debug.sethook()
    afterCounts = counts
    loop(10000)
    hookGone = (debug.gethook() == nil and counts == afterCounts) and 1 or 0

    rareCounts = 0
    debug.sethook(function() rareCounts = rareCounts + 1 end, '', 25000)
    loop(100000)
    debug.sethook()

    -- Two instructions a turn, one of them allocating: the collector's
    -- steps come between the counts.
    allocatingCounts = 0
    debug.sethook(function() allocatingCounts = allocatingCounts + 1 end, '', 5000)
    for i = 1, 100000 do local t = {} end
    rareAllocatingCounts = 0
    debug.sethook(function() rareAllocatingCounts = rareAllocatingCounts + 1 end, '', 20000)
    for i = 1, 100000 do local t = {} end
    debug.sethook()

    lines = 0
    local function lined()
      local a = 1
      local b = 2
      return a + b
    end
    debug.sethook(function(event, line) if event == 'line' then lines = lines + 1 end end, 'l')
    lined()
    debug.sethook()

    calls = 0
    local co = coroutine.create(function() lined() lined() end)
    debug.sethook(co, function(event) calls = calls + 1 end, 'c')
    local cf, cmask = debug.gethook(co)
    threadHookShown = (type(cf) == 'function' and cmask == 'c') and 1 or 0
    coroutine.resume(co)
  )",
                 kScriptCallBudget),
            ScriptInterpreter::ChunkRun::Ran);
  EXPECT_NEAR(global("counts"), 100, 5);
  EXPECT_EQ(global("ownHookShown"), 1);
  EXPECT_EQ(global("hookGone"), 1);
  EXPECT_NEAR(global("rareCounts"), 4, 1);
  EXPECT_NEAR(global("allocatingCounts"), 40, 1);
  EXPECT_NEAR(global("rareAllocatingCounts"), 10, 1);
  EXPECT_GE(global("lines"), 3);
  EXPECT_LE(global("lines"), 6);
  EXPECT_EQ(global("threadHookShown"), 1);
  EXPECT_GE(global("calls"), 2);
  EXPECT_TRUE(boxes().empty());
}

// The budget resumes the script's coroutines itself (it must know which one
// runs); they behave as the base library's.
TEST_F(ScriptBudgetTest, CoroutinesBehaveAsTheBaseLibrarys) {
  EXPECT_EQ(load(R"(
    local function check(ok, text) assert(ok, text) end
    local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b, 'y') return c * 2 end)
    local ok, v, w = coroutine.resume(co, 1, 2)
    check(ok and v == 3 and w == 'y', 'yield')
    ok, v = coroutine.resume(co, 5)
    check(ok and v == 10 and coroutine.status(co) == 'dead', 'return')
    ok, v = coroutine.resume(co)
    check(not ok and v == 'cannot resume dead coroutine', 'dead: ' .. tostring(v))
    ok, v = coroutine.resume(coroutine.create(function() error('boom') end))
    check(not ok and v:find('boom$'), 'error: ' .. tostring(v))
    ok, v = pcall(coroutine.resume, 7)
    check(not ok and v:find('coroutine expected'), 'not a coroutine: ' .. tostring(v))
    local self = coroutine.create(function() return coroutine.resume(coroutine.running()) end)
    local _, selfOk, selfError = coroutine.resume(self)
    check(not selfOk and selfError == 'cannot resume running coroutine', 'running')
    local outer
    outer = coroutine.create(function()
      return coroutine.resume(coroutine.create(function() return coroutine.status(outer) end))
    end)
    local _, _, status = coroutine.resume(outer)
    check(status == 'normal', 'normal: ' .. tostring(status))
    local count = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end)
    check(count() + count() + count() == 6, 'wrap')
    ok, v = pcall(coroutine.wrap(function() error('w') end))
    check(not ok and v:find('w$'), 'wrap error: ' .. tostring(v))
    ok, v = pcall(coroutine.wrap, print)
    check(not ok and v:find('Lua function expected'), 'wrap C function: ' .. tostring(v))
    local spent = coroutine.wrap(function() end)
    spent()
    ok, v = pcall(spent)
    check(not ok and v:find('cannot resume dead coroutine'), 'wrap dead: ' .. tostring(v))
  )"),
            ScriptInterpreter::ChunkRun::Ran);
  EXPECT_TRUE(boxes().empty()) << boxes().front();
}

// An error handler runs where the error was raised, with the stack still
// there: debug.traceback as the handler sees the failing function.
TEST_F(ScriptBudgetTest, ErrorHandlersStillSeeTheFailingStack) {
  ASSERT_EQ(load(R"(
    function failing() error('deep') end
    ok, trace = xpcall(function() failing() end, debug.traceback)
    handled = select(2, xpcall(function() error('x', 0) end, function(e) return e .. '!' end))
  )"),
            ScriptInterpreter::ChunkRun::Ran);
  lua_getfield(scripts->state(), LUA_GLOBALSINDEX, "trace");
  const std::string trace = lua_tostring(scripts->state(), -1);
  lua_getfield(scripts->state(), LUA_GLOBALSINDEX, "handled");
  const std::string handled = lua_tostring(scripts->state(), -1);
  lua_pop(scripts->state(), 2);
  EXPECT_NE(trace.find("deep"), std::string::npos) << trace;
  EXPECT_NE(trace.find("failing"), std::string::npos) << trace;
  EXPECT_EQ(handled, "x!");
}

// The io library's own finalizer is no code of the script: it closes a file
// the script left open, writing out what it buffered, also once finalizers
// of the script, before and after it, have spent the close's budget.
TEST_F(ScriptBudgetTest, TheLibrarysOwnFinalizersRunPastTheBudget) {
  const auto path = folder.path() / "left_open.txt";
  qev_test::writeBytes(path, "");
  ASSERT_EQ(load("kept = {}\n"
                 "local function spinning() local p = newproxy(true) "
                 "getmetatable(p).__gc = function() while true do end end "
                 "kept[#kept + 1] = p end\n"
                 "for i = 1, 3 do spinning() end\n"
                 "kept.file = io.open([[" +
                 path.string() +
                 "]], 'w')\n"
                 "kept.file:write('important')\n"
                 "for i = 1, 3 do spinning() end\n"),
            ScriptInterpreter::ChunkRun::Ran);
  scripts->close();
  EXPECT_EQ(qev_test::readBytes(path).value_or("(unreadable)"), "important");
  EXPECT_EQ(boxes().size(), 1u);
}

// A finalizer that ends runs, also when the interpreter closes.
TEST_F(ScriptBudgetTest, FinalizersStillRun) {
  ASSERT_EQ(load(R"(
    function ostrane()
      local p = newproxy(true)
      getmetatable(p).__gc = function() print('frame ') end
      p = nil
      collectgarbage()
      return {}
    end
    kept = newproxy(true)
    getmetatable(kept).__gc = function() print('close') end
  )"),
            ScriptInterpreter::ChunkRun::Ran);
  testing::internal::CaptureStdout();
  frame();
  scripts->close();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "frame close");
  EXPECT_TRUE(boxes().empty());
}

}  // namespace
