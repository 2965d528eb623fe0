// No C++ exception leaves the module for its caller: what a gauge callback,
// an exported function or a function the script calls throws is caught, told
// once, and the module goes on.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <lua.hpp>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "module/linkage.h"
#include "module/module_state.h"
#include "module/sound_exports.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"
#include "tests/sound/engine_rig.h"
#include "tests/support/allocation_counter.h"

namespace {

// Diagnostic lines the module writes, kept for the test.
class HostEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qev::os::control::reset();
    qev::os::control::setMessageBoxSink([](const auto&) {});
    qev::os::control::setDiagnosticSink([this](const std::string& line) { lines.push_back(line); });
    xaudio2_host::reset();
  }
  void TearDown() override {
    setGaugeSource(nullptr);
    ModuleState::release();
    qev::os::control::setDiagnosticSink(nullptr);
    xaudio2_host::reset();
    qev::os::control::reset();
  }

  std::vector<std::string> lines;
};

// A gauge whose steps throw what the test sets, then work again.
struct ThrowingGauge : Gauge {
  std::function<void()> fault;
  int updates = 0;
  void update() override {
    if (fault) fault();
    ++updates;
  }
};

ThrowingGauge throwing;
Gauge& throwingGauge(GaugeSlot) { return throwing; }

TEST_F(HostEntryTest, GaugeCallbacksCatchWhatTheirGaugeThrowsAndTellItOnce) {
  setGaugeSource(throwingGauge);
  const struct {
    const char* name;
    std::function<void()> fault;
    const char* reason;
  } faults[] = {
      {"no memory", [] { throw std::bad_alloc(); }, "not enough memory"},
      {"a library's error", [] { throw std::runtime_error("the disk is on fire"); },
       "the disk is on fire"},
      {"not an exception class", [] { throw 42; }, "an exception of unknown type"},
  };
  const char* gauges[] = {"AVS", "storage", "events", "lua", "random"};
  for (std::size_t g = 0; g < kGaugeSlotCount; ++g) {
    SCOPED_TRACE(gauges[g]);
    const PGAUGEHDR header = Linkage.gauge_header_ptr[g];
    lines.clear();
    for (const auto& fault : faults) {
      throwing.fault = fault.fault;
      EXPECT_NO_THROW(header->gauge_callback(header, PANEL_SERVICE_PRE_UPDATE, 0)) << fault.name;
    }
    // Only the first failure of each callback is told, with its gauge and reason.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string("Qev_Ostrane: the \"") + gauges[g] +
                            "\" gauge's callback failed (not enough memory); the module goes on");
    throwing.fault = nullptr;
    throwing.updates = 0;
    header->gauge_callback(header, PANEL_SERVICE_PRE_UPDATE, 0);
    EXPECT_EQ(throwing.updates, 1);
  }
}

// Starts the module's engine on the fixtures' pack, as the "lua" gauge does.
void startModuleSound() {
  ModuleState& module = ModuleState::current();
  module.soundEngine.init();
  module.soundPack.load(fixtures::writePack(fixturePack()) / "Sounds.pk");
}

// Every allocation S_CreateSoundOgg makes fails in turn: the caller gets 0
// (no sound), the failure is told once, and no half-made sound holds one of
// the live places: the next creations work as before.
TEST_F(HostEntryTest, ExportedCreationThatRunsOutOfMemoryCreatesNothing) {
  startModuleSound();
  SoundEngine& engine = ModuleState::current().soundEngine;
  int failures = 0;
  for (std::size_t nth = 1;; ++nth) {
    qev_test::failAllocationOnThisThread(nth);
    const std::int32_t id = S_CreateSoundOgg(3, true);
    const bool failed = qev_test::allocationFailureReached();
    qev_test::failAllocationOnThisThread(0);
    if (failed) {
      ++failures;
      EXPECT_EQ(id, 0) << nth;
    } else {
      EXPECT_NE(id, 0) << nth;
      S_Stop(id);
      engine.waitForWorker();
    }
    EXPECT_EQ(engine.liveCount(), 0) << nth;
    if (!failed) break;
  }
  EXPECT_GT(failures, 0);
  EXPECT_EQ(lines, std::vector<std::string>{"Qev_Ostrane: S_CreateSoundOgg failed (not enough "
                                            "memory); the module goes on"});
  // All the live places are there.
  for (int i = 0; i < kMaxLiveSounds; ++i) EXPECT_NE(S_CreateSoundOgg(3, true), 0);
}

// "Sound.Create" in the script's frame when memory runs out: the frame call
// fails as a script error, reported by the first-error rule, and does not
// tear the interpreter; the next frame creates its sound.
TEST_F(HostEntryTest, ScriptSoundCreationThatRunsOutOfMemoryIsAScriptError) {
  startModuleSound();
  ModuleState& module = ModuleState::current();
  ScriptInterpreter& scripts = module.interpreter;
  lua_State* state = scripts.state();
  ASSERT_EQ(luaL_dostring(state, "function ostrane() return {[0] = Sound.Create(3, true)} end"), 0);
  std::array<double, 1> results{};
  int failures = 0;
  for (std::size_t nth = 1;; ++nth) {
    results[0] = 0;
    testing::internal::CaptureStderr();
    qev_test::failAllocationOnThisThread(nth);
    const bool gaveTable = scripts.callForTable(state, "ostrane", 0, nullptr, 1, results.data());
    const bool failed = qev_test::allocationFailureReached();
    qev_test::failAllocationOnThisThread(0);
    testing::internal::GetCapturedStderr();
    if (gaveTable) S_Stop(static_cast<std::int32_t>(results[0]));
    module.soundEngine.waitForWorker();
    EXPECT_EQ(module.soundEngine.liveCount(), 0) << nth;
    if (!failed) {
      EXPECT_TRUE(gaveTable) << nth;
      EXPECT_NE(results[0], 0) << nth;
      break;
    }
    ++failures;
    EXPECT_FALSE(gaveTable) << nth;
  }
  EXPECT_GT(failures, 0);
  // The error names the script's line that called.
  const auto boxes = qev::os::control::messageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.ends_with("]:1: not enough memory")) << boxes[0].text;
}

// The host's title lookup, which the "storage" gauge makes when SimConnect
// reports the aircraft loaded, throws while `titleFails` is set, standing in
// for any step of a dispatch that fails.
bool titleFails = false;
int titleLookups = 0;
bool FSAPI failingTitle(PCSTRINGZ, FLOAT64*, SINT32*, PCSTRINGZ* text) {
  ++titleLookups;
  if (titleFails) throw std::bad_alloc();
  *text = "Qev Velloc";
  return true;
}

// A message whose handling throws: the dispatch procedure catches it, tells
// it once, and the next message is handled.
TEST_F(HostEntryTest, DispatchProcedureCatchesWhatItsGaugeThrows) {
  simconnect_host::reset();
  PPANELS const before = ImportTable.PANELSentry.fnptr;
  simhost::PanelHost host;
  PANELS panels = *host.table();
  panels.execute_calculator_code = failingTitle;
  ImportTable.PANELSentry.fnptr = &panels;
  simconnect_host::setSystemState("AircraftLoaded",
                                  "SimObjects\\Airplanes\\Qev Velloc\\aircraft.cfg");
  const PGAUGEHDR storage = Linkage.gauge_header_ptr[static_cast<std::size_t>(GaugeSlot::Storage)];
  // Each install asks for the loaded aircraft once; the answer comes at once.
  for (const bool fails : {true, true, false}) {
    titleFails = fails;
    storage->gauge_callback(storage, PANEL_SERVICE_PRE_INSTALL, 0);
    EXPECT_NO_THROW(simconnect_host::pump());
  }
  titleFails = false;
  EXPECT_EQ(titleLookups, 3);
  // The third message is handled: the title is looked for in an aircraft.cfg
  // that is not there.
  const std::filesystem::path place =
      std::filesystem::current_path() / "SimObjects" / "Airplanes" / "Qev Velloc" / "aircraft.cfg";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Qev_Ostrane: the \"storage\" gauge's dispatch procedure failed (not "
                       "enough memory); the module goes on",
                       "Qev_Ostrane: SimObjects\\Airplanes\\Qev Velloc\\aircraft.cfg is missing "
                       "(looked for at " +
                           place.string() + "); no livery's model.ini is read"}));
  storage->gauge_callback(storage, PANEL_SERVICE_PRE_KILL, 0);
  ModuleState::release();
  simconnect_host::reset();
  ImportTable.PANELSentry.fnptr = before;
}

}  // namespace
