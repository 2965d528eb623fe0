// The unload's save asks the script for its state once more, even when the
// script is stopped or its memory is full, so the flight's log is kept;
// in flight a stopped script stays stopped and the memory cap holds.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/os/file_trace.h"
#include "platform/os/thread_cpu_clock.h"
#include "tests/store/store_fixture.h"

namespace {

using std::chrono::milliseconds;

// Long enough for the memory-filling frame under the sanitizers, whose
// allocations are slow.
constexpr milliseconds kBudget{500};
constexpr std::size_t kCap = std::size_t{8} << 20;

// Counts the calls of the save functions of kStateScript.
constexpr char kCountedSaves[] = R"(
  logSaves, flightSaves = 0, 0
  local saveLog, saveFlight = LuaSaveLog, LuaSaveFlight
  function LuaSaveLog() logSaves = logSaves + 1 return saveLog() end
  function LuaSaveFlight() flightSaves = flightSaves + 1 return saveFlight() end
)";

// A frame that never returns: the budget stops the script.
constexpr char kFrameRunsAway[] = "function ostrane() while true do end end";

// A frame that keeps pieces of text in a list that grows every frame,
// taking every byte the cap leaves, down to the last few: smaller and
// smaller pieces, after a collection, until a round gets nothing. Each piece
// is cut from a random text, so it is a string of its own, and its list node
// is made first and kept when the piece fails, so a failed piece leaves no
// garbage behind that a collection could free.
constexpr char kFrameFillsMemory[] = R"(
  local chars = {}
  for i = 1, 2 ^ 17 do chars[i] = string.char(math.random(0, 255)) end
  local text = table.concat(chars)
  chars = nil
  local node
  local function makeNode() node = node or {false, false} end
  local function grow(size)
    local at = math.random(1, #text - size + 1)
    node[2] = text:sub(at, at + size - 1)
    node[1] = kept
    kept, node = node, nil
  end
  function ostrane()
    local added
    repeat
      collectgarbage()
      added = 0
      local size = 2 ^ 16
      while size >= 1 and pcall(makeNode) do
        if pcall(grow, size) then added = added + 1 else size = size / 2 end
      end
    until added == 0
  end
)";

constexpr char kSaveRunsAway[] =
    "function LuaSaveLog() logSaves = logSaves + 1 while true do end end";
constexpr char kSaveFillsMemory[] = R"(
  function LuaSaveLog()
    logSaves = logSaves + 1
    local t = {}
    while true do t[#t + 1] = {} end
  end
)";

class UnloadSaveTest : public StoreTest {
 protected:
  UnloadSaveTest() : StoreTest(kBudget, kCap) {}

  void SetUp() override {
    StoreTest::SetUp();
    setAircraft(1, 11);  // Corrin, CorrinALog.dat
    recordFileEvents();
  }

  // Read without running a chunk, which a full memory could not compile.
  double global(const char* name) {
    lua_getfield(scripts.state(), LUA_GLOBALSINDEX, name);
    const double value = lua_tonumber(scripts.state(), -1);
    lua_pop(scripts.state(), 1);
    return value;
  }

  // One frame of the "lua" gauge's exchange.
  void scriptFrame() {
    std::vector<double> values(200, 0.0);
    testing::internal::CaptureStderr();
    scripts.callForTable(scripts.state(), "ostrane", 200, values.data(), 200, values.data());
    testing::internal::GetCapturedStderr();
  }

  std::size_t scriptMemory() {
    return static_cast<std::size_t>(lua_gc(scripts.state(), LUA_GCCOUNT, 0)) * 1024 +
           static_cast<std::size_t>(lua_gc(scripts.state(), LUA_GCCOUNTB, 0));
  }
};

TEST_F(UnloadSaveTest, UnloadAsksAStoppedOrFullScriptForItsLogOnce) {
  const std::vector<std::string> logAndRest = {"written CorrinALog.dat", "written CorrinALog.dat.f",
                                               "written FSXOstrane.dat"};
  const std::vector<std::string> restOnly = {"written CorrinALog.dat.f", "written FSXOstrane.dat"};
  const struct {
    const char* name;
    const char* frame;
    const char* save;  // replaces kStateScript's LuaSaveLog when given
    bool stopped;
    std::vector<std::string> written;
  } cases[] = {
      {"stopped by its budget", kFrameRunsAway, nullptr, true, logAndRest},
      {"memory full", kFrameFillsMemory, nullptr, false, logAndRest},
      // The save's failure keeps the log as it was, as any failed save does.
      {"stopped, its save runs away", kFrameRunsAway, kSaveRunsAway, true, restOnly},
      {"memory full, its save fills the reserve", kFrameFillsMemory, kSaveFillsMemory, false,
       restOnly},
  };
  const std::string flight = folder.path().string() + "\\a.FLT";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scripts.create();
    scripts.resumeScript();
    runScript(kStateScript);
    runScript(kCountedSaves);
    runScript(c.frame);
    if (c.save) runScript(c.save);
    resetStore();
    installAndLoad();

    scriptFrame();
    ASSERT_EQ(scripts.scriptStopped(), c.stopped);
    if (!c.stopped) {
      ASSERT_GT(scriptMemory(), kCap - 1024);
    }

    // In flight a stopped script is not asked, and a full one cannot give
    // its table: a flight save writes neither the log nor the companion.
    fileEvents.clear();
    testing::internal::CaptureStderr();
    simconnect_host::sendSystemEvent("FlightSaved", flight);
    deliver();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fileEvents, std::vector<std::string>{"written CorrinALog.dat.f"});
    if (c.stopped) {
      EXPECT_EQ(global("logSaves"), 0);
      EXPECT_EQ(global("flightSaves"), 0);
    }

    const double logSaves = global("logSaves");
    const double flightSaves = global("flightSaves");
    fileEvents.clear();
    // On the budget's own clock, whatever else the machine runs: the
    // collection and the save each within the budget, then the writes.
    const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
    const auto start = cpu.now();
    testing::internal::CaptureStderr();
    store().kill();
    testing::internal::GetCapturedStderr();
    EXPECT_LT(cpu.now() - start, 2 * kBudget + std::chrono::seconds(1));
    EXPECT_EQ(global("logSaves"), logSaves + 1);
    EXPECT_EQ(global("flightSaves"), flightSaves);
    EXPECT_EQ(fileEvents, c.written);
    if (c.written == logAndRest) {
      const auto bytes = fileBytes(familyFolder("Corrin") / "CorrinALog.dat");
      std::vector<double> blob;
      for (std::size_t at = kLogValueCount * 8; at + 8 <= bytes.size(); at += 8) {
        blob.push_back(float64At(bytes, at));
      }
      std::vector<double> given;
      for (int i = 1; i < 100; ++i) given.push_back(1000 + i);
      given.push_back(1);
      EXPECT_EQ(blob, given);
    }

    // After the unload a stopped script stays stopped, and the cap is back.
    EXPECT_EQ(scripts.scriptStopped(), c.stopped);
    const double saves = global("logSaves");
    std::array<double, 101> table{};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(
        scripts.callForTable(scripts.state(), "LuaSaveLog", 0, nullptr, 101, table.data()));
    testing::internal::GetCapturedStderr();
    if (c.stopped) {
      EXPECT_EQ(global("logSaves"), saves);
    }
  }
}

}  // namespace
