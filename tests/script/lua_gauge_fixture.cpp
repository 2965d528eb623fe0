/*
 * Builds a fresh temporary sim root for each gauge test and drives the gauge through install and
 * frames. SetUp makes a folder named per test and process, works in it, resets the SimConnect and
 * OS controls, and starts a Module; TearDown undoes these in reverse. A Module is replaced whole
 * by restartModule, killing the old gauge first. The static current_ routes SimConnect dispatch to
 * the running test's gauge.
 */
#include "tests/script/lua_gauge_fixture.h"

#include <unistd.h>

#include <fstream>
#include <lua.hpp>

#include "bridge/panels.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "script/compiled_script.h"
#include "script/script_cipher.h"
#include "tests/support/lua_chunk.h"
#include "tools/soundgen/ogg_encoder.h"
#include "tools/soundpack/pack_writer.h"

// Set in SetUp and cleared in TearDown, and receive dereferences it, so dispatch only reaches a
// gauge between the two.
LuaGaugeTest* LuaGaugeTest::current_ = nullptr;

// Members are built in declaration order, so scripts and gauge receive references to members that
// are already constructed.
LuaGaugeTest::Module::Module(std::chrono::milliseconds budget)
    : scripts(engine, budget),
      gauge({identity, scripts, pack, engine, ended, overrides, LuaGaugeTest::receive}) {
  scripts.create();
}

void LuaGaugeTest::receive(SIMCONNECT_RECV* message, DWORD size, void*) {
  current_->gauge().dispatch(message, size);
}

void LuaGaugeTest::SetUp() {
  current_ = this;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The test's suite, name and process id keep roots apart, e.g.
  // qev_lua_LuaGaugeTest_KillBeforeTheStartOnlyClosesTheClient_1234.
  root = std::filesystem::temp_directory_path() /
         (std::string("qev_lua_") + test->test_suite_name() + "_" + test->name() + "_" +
          std::to_string(getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Gauges" / "Ostrane");
  previous_ = std::filesystem::current_path();
  // Relative paths now resolve under root; previous_ restores the old directory in TearDown.
  std::filesystem::current_path(root);
  simconnect_host::reset();
  simconnect_host::keepHistory();
  qev::os::control::reset();
  qev::os::control::setMessageBoxSink([](const auto&) {});
  qev::os::control::declareLoadedModule("Qev_Ostrane.so", root / "Gauges" / "Qev_Ostrane.so");
  host.installInto(ImportTable);
  restartModule();
}

void LuaGaugeTest::TearDown() {
  gauge().kill();
  module_.reset();
  current_ = nullptr;
  std::filesystem::current_path(previous_);
  std::filesystem::remove_all(root);
  simconnect_host::reset();
  qev::os::control::reset();
}

void LuaGaugeTest::restartModule(std::chrono::milliseconds budget) {
  // The old gauge is killed while it still exists, since emplace destroys it before building the
  // new Module.
  if (module_) gauge().kill();
  module_.emplace(budget);
}

void LuaGaugeTest::writeFile(const std::string& relative, const std::string& text) const {
  std::filesystem::create_directories((root / relative).parent_path());
  std::ofstream(root / relative, std::ios::binary) << text;
}

void LuaGaugeTest::writeSoundPack() const {
  const auto tone = soundgen::encodeOggVorbis(soundgen::tone(440, 44100, 1, 44100));
  const auto pack = soundpack::buildSoundPack({{1, tone}});
  writeFile("Qev/Velloc/Sounds.pk", std::string(pack.begin(), pack.end()));
}

void LuaGaugeTest::writeCompiled(const std::string& relative, const std::string& script) const {
  lua_State* state = luaL_newstate();
  ASSERT_EQ(luaL_loadstring(state, script.c_str()), 0);
  // The chunk is adjusted to the host's size_t width before enciphering.
  const auto chunk = qev_test::chunkForSizeT(qev_test::dumpedChunk(state), kHostChunkSizeT);
  lua_close(state);
  const auto file = encipherScript(chunk.data(), chunk.size());
  writeFile(relative, std::string(file.begin(), file.end()));
}

void LuaGaugeTest::install() { gauge().install(); }

void LuaGaugeTest::frames(int count) {
  for (int i = 0; i < count; ++i) {
    // Pumping first delivers pending SimConnect messages through receive before the frame runs.
    simconnect_host::pump();
    gauge().update();
  }
}

std::vector<std::string> LuaGaugeTest::messageBoxes() const {
  std::vector<std::string> texts;
  for (const auto& box : qev::os::control::messageBoxes()) texts.push_back(box.text);
  return texts;
}
