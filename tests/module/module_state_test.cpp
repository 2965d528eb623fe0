#include "module/module_state.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <lua.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/avs_tables.h"
#include "bridge/panels.h"
#include "module/linkage.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"
#include "store/state_file.h"
#include "tests/support/temp_folder.h"

namespace {

class ModuleStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::os::control::reset();
    qev::os::control::setMessageBoxSink([](const auto&) {});
    simconnect_host::reset();
    simconnect_host::keepHistory();
    host.installInto(ImportTable);
  }
  void TearDown() override {
    ModuleState::release();
    simconnect_host::reset();
    qev::os::control::reset();
  }

  // Calls every gauge of the linkage record, in order, as the host does.
  static void serveAll(SINT32 serviceId) {
    for (int g = 0; Linkage.gauge_header_ptr[g] != nullptr; ++g) {
      const PGAUGEHDR header = Linkage.gauge_header_ptr[g];
      header->gauge_callback(header, serviceId, 0);
    }
  }
  static void frames(int count) {
    for (int i = 0; i < count; ++i) {
      simconnect_host::pump();
      serveAll(PANEL_SERVICE_PRE_UPDATE);
    }
  }
  // How often "AVarSetter" sent the master battery switch.
  static int batterySends() {
    int sends = 0;
    for (const auto& call : simconnect_host::calls())
      if (call.function == "SimConnect_SetDataOnSimObject" &&
          call.args[0] == std::to_string(avs_def::kMasterBattery))
        ++sends;
    return sends;
  }
  // One module lifetime up to its started gauges.
  static ModuleState& startLifetime() {
    serveAll(PANEL_SERVICE_PRE_INSTALL);
    serveAll(PANEL_SERVICE_PRE_INITIALIZE);
    frames(StateStore::kStartCountdown + 1);
    return ModuleState::current();
  }

  simhost::PanelHost host;
};

// The host keeps its panel variables from one module lifetime to the next;
// nothing the module derived from them, drew or ran in the first lifetime
// reaches the second.
TEST_F(ModuleStateTest, TheNextLifetimeStartsFromNothing) {
  host.set("AircraftID", 3);
  host.set("Mark", 40);
  host.set("FSXBatterySwitch", 1);

  ModuleState& first = startLifetime();
  ASSERT_TRUE(first.store.loaded());
  ASSERT_TRUE(first.lua.started());
  ASSERT_TRUE(first.soundEngine.running());
  EXPECT_EQ(first.identity.typeCode(), 3);
  EXPECT_NE(first.random.ids()[0], 0u);
  EXPECT_EQ(batterySends(), 1);
  ASSERT_EQ(luaL_loadstring(first.interpreter.state(), "marker = 1; error('first')"), 0);
  first.interpreter.protectedCall(first.interpreter.state(), 0, 0);
  ASSERT_TRUE(first.interpreter.firstErrorReported());
  serveAll(PANEL_SERVICE_PRE_KILL);
  Linkage.ModuleDeinit();

  simconnect_host::clearCalls();
  ModuleState& second = ModuleState::current();
  EXPECT_EQ(second.identity.typeCode(), 0);
  EXPECT_EQ(second.identity.mark(), 0);
  EXPECT_EQ(second.random.ids()[0], 0u);
  EXPECT_FALSE(second.store.loaded());
  EXPECT_EQ(second.store.countdown(), StateStore::kStartCountdown);
  EXPECT_EQ(second.store.connection(), nullptr);
  EXPECT_FALSE(second.lua.started());
  EXPECT_EQ(second.lua.connection(), nullptr);
  EXPECT_FALSE(second.soundEngine.running());
  EXPECT_FALSE(second.interpreter.firstErrorReported());
  lua_getglobal(second.interpreter.state(), "marker");
  EXPECT_TRUE(lua_isnil(second.interpreter.state(), -1));
  lua_settop(second.interpreter.state(), 0);

  // The second lifetime runs as the first did: its mirror has sent nothing,
  // so the battery goes out again.
  EXPECT_EQ(&startLifetime(), &second);
  EXPECT_TRUE(second.store.loaded());
  EXPECT_TRUE(second.lua.started());
  EXPECT_EQ(second.identity.typeCode(), 3);
  EXPECT_EQ(batterySends(), 1);
  serveAll(PANEL_SERVICE_PRE_KILL);
}

// A kill and a new install keep the module's state: only the deinit entry
// ends it.
TEST_F(ModuleStateTest, KillAndInstallKeepTheLifetime) {
  host.set("AircraftID", 3);
  ModuleState& first = startLifetime();
  ASSERT_TRUE(first.lua.started());
  serveAll(PANEL_SERVICE_PRE_KILL);
  serveAll(PANEL_SERVICE_PRE_INSTALL);
  EXPECT_EQ(&ModuleState::current(), &first);
  EXPECT_TRUE(first.lua.started());
  EXPECT_TRUE(first.soundEngine.running());  // the started gauge gets its engine back
  serveAll(PANEL_SERVICE_PRE_KILL);
}

// A module unloaded without a kill still writes the saves it queued: the
// owner's end waits for them.
TEST_F(ModuleStateTest, EndingTheOwnerWritesTheQueuedSaves) {
  qev_test::TempFolder documents;
  qev::os::control::setDocumentsFolder(documents.path());
  // Each write takes a while, so the save is still queued at the end.
  setWriteLimitForTesting([](const std::filesystem::path&) -> std::optional<std::size_t> {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return std::nullopt;
  });
  host.set("AircraftID", 3);
  host.set("Mark", 40);
  host.set("SoundEffects", 0.25);
  ModuleState& state = startLifetime();
  ASSERT_TRUE(state.store.loaded());
  state.store.saveGlobalSettings();
  Linkage.ModuleDeinit();
  setWriteLimitForTesting(nullptr);
  const auto file = documents.path() / "Qev" / "FSXOstrane.dat";
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(std::filesystem::file_size(file), 24u);
}

TEST_F(ModuleStateTest, ConcurrentFirstUsesShareOneOwner) {
  std::vector<ModuleState*> seen(8);
  std::vector<std::thread> threads;
  for (auto& s : seen) threads.emplace_back([&s] { s = &ModuleState::current(); });
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, seen[0]);
  ASSERT_NE(seen[0]->interpreter.state(), nullptr);
}

}  // namespace
