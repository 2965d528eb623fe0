// A host for the store: the panel's named and simulation variables, the
// SimConnect stand-in, a clock the test sets, a Documents folder of its own
// and a script with the four state functions.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/aircraft_identity.h"
#include "bridge/panels.h"
#include "platform/os/file_trace.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "script/script_interpreter.h"
#include "simhost/panel_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "store/state_file.h"
#include "store/state_formats.h"
#include "store/state_store.h"
#include "tests/store/byte_files.h"
#include "tests/support/temp_folder.h"

// The script keeps what its load functions received, and its save functions
// return 1000 + i (log) or 2000 + i (flight) at entry i, with the save flag
// it is given.
inline constexpr char kStateScript[] = R"(
  logFlag, flightFlag = 1, 1
  logLoads, flightLoads, loadOrder = 0, 0, ""
  function LuaSaveLog()
    local t = {[0] = 7}
    for i = 1, 99 do t[i] = 1000 + i end
    t[100] = logFlag
    return t
  end
  function LuaSaveFlight()
    local t = {}
    for i = 1, 99 do t[i] = 2000 + i end
    t[100] = flightFlag
    return t
  end
  function LuaLoadLog(...)
    logLoads = logLoads + 1; logBlob = {...}; loadOrder = loadOrder .. "log "
  end
  function LuaLoadFlight(...)
    flightLoads = flightLoads + 1; flightBlob = {...}; loadOrder = loadOrder .. "flight "
  end
)";

class StoreTest : public ::testing::Test {
 protected:
  // Each call into the script may run for `budget`, and its interpreter
  // holds at most `memoryCap` bytes.
  explicit StoreTest(std::chrono::milliseconds budget = kScriptCallBudget,
                     std::size_t memoryCap = kScriptMemoryCap)
      : scripts(engine, budget, memoryCap) {}

  void SetUp() override {
    qev::os::control::reset();
    qev::os::control::setDocumentsFolder(documents());
    qev::os::control::setClock([this] { return now; });
    qev::os::control::setMessageBoxSink([](const auto&) {});
    simconnect_host::reset();
    simconnect_host::keepHistory();
    host.installInto(ImportTable);
    current_ = this;
    scripts.create();
    runScript(kStateScript);
    resetStore();
  }

  void TearDown() override {
    qev::os::control::setFileEventObserver(nullptr);
    store_.reset();
    saves().waitUntilIdle();
    current_ = nullptr;
    setWriteLimitForTesting(nullptr);
    simconnect_host::reset();
    qev::os::control::reset();
  }

  std::filesystem::path documents() const { return folder.path() / "Documents"; }
  std::filesystem::path familyFolder(const char* family) const {
    return documents() / "Qev" / "FSX" / family;
  }

  // From now on each state file event goes to fileEvents as "<action> <file
  // name>" ("written CorrinALog.dat").
  void recordFileEvents() {
    qev::os::control::setFileEventObserver([this](const qev::os::FileEvent& event) {
      fileEvents.push_back(std::string(qev::os::fileActionName(event.action)) + " " +
                           event.path.filename().string());
    });
  }

  StateStore& store() { return *store_; }
  // A fresh store over the test's identity and script.
  void resetStore() {
    saves().waitUntilIdle();
    store_.emplace(identity, scripts, receive, saves());
  }
  // Ends the store and its save queue and makes a new queue, whose thread
  // starts with its first save: a test forks with no queue thread running,
  // so the child starts one of its own.
  void restartSaveQueue() {
    store_.reset();
    saveQueue_.emplace();
  }
  qev::os::SerialWorkQueue& saves() { return *saveQueue_; }

  void runScript(const std::string& chunk) {
    lua_State* state = scripts.state();
    ASSERT_EQ(luaL_dostring(state, chunk.c_str()), 0) << lua_tostring(state, -1);
  }
  double scriptNumber(const std::string& expression) {
    lua_State* state = scripts.state();
    EXPECT_EQ(luaL_dostring(state, ("return " + expression).c_str()), 0);
    const double value = lua_tonumber(state, -1);
    lua_settop(state, 0);
    return value;
  }

  void setAircraft(double type, double mark) {
    host.set("AircraftID", type);
    host.set("Mark", mark);
  }

  // One frame of the store, then what SimConnect delivers before the next;
  // like the stand-in host, each frame ends once the saves it queued are
  // written, so the test sees their files.
  void frames(int count, int secondsEach = 0) {
    for (int i = 0; i < count; ++i) {
      now += secondsEach;
      store().update();
      simconnect_host::pump();
      saves().waitUntilIdle();
    }
  }
  void deliver() {
    simconnect_host::pump();
    saves().waitUntilIdle();
  }

  // Installs and runs the store up to its one-time load (the 26th frame).
  void installAndLoad() {
    store().install();
    deliver();
    frames(StateStore::kStartCountdown + 1);
    ASSERT_TRUE(store().loaded());
  }

  std::vector<simconnect_host::CallRecord> storageCalls(const std::string& function) const {
    std::vector<simconnect_host::CallRecord> found;
    for (auto& call : simconnect_host::calls()) {
      if (call.function == function) found.push_back(call);
    }
    return found;
  }

  qev_test::TempFolder folder;
  // Declared before the store it serves, so it outlives it.
  std::optional<qev::os::SerialWorkQueue> saveQueue_{std::in_place};
  simhost::PanelHost host;
  std::int64_t now = 1'000'000;
  AircraftIdentity identity;
  SoundPack pack;
  SoundEngine engine{pack};
  ScriptInterpreter scripts;
  std::vector<std::string> fileEvents;

 private:
  // SimConnect's dispatch procedure: serves the current test's store.
  static void SIMCONNECT_CALLBACK receive(SIMCONNECT_RECV* message, DWORD size, void*) {
    if (message) current_->store().dispatch(*message, size);
  }
  static inline StoreTest* current_ = nullptr;

  std::optional<StateStore> store_;
};
