// A sim root in a temporary folder for the "lua" gauge: the test process
// works in it (the 32-bit build's paths are relative) and the module file
// is declared loaded in its Gauges folder (the 64-bit build's paths start
// there). Each test gets a fresh gauge, interpreter and identity.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/aircraft_identity.h"
#include "bridge/simvar_overrides.h"
#include "script/lua_gauge.h"
#include "script/script_interpreter.h"
#include "script/script_limits.h"
#include "script/sound_end_list.h"
#include "simhost/panel_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"

class LuaGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file under the root.
  void writeFile(const std::string& relative, const std::string& text) const;
  // The Velloc family's sound pack: entry 1 a one-second tone.
  void writeSoundPack() const;
  // Compiles a script and writes it enciphered, as the script tool does.
  void writeCompiled(const std::string& relative, const std::string& script) const;

  // PRE_INSTALL, then `count` frames, each after a SimConnect pump.
  void install();
  void frames(int count);
  // A fresh gauge and interpreter, as in a new module lifetime, its calls
  // into the script each within `budget`.
  void restartModule(std::chrono::milliseconds budget = kScriptCallBudget);

  LuaGauge& gauge() { return module_->gauge; }
  SoundEngine& sounds() { return module_->engine; }

  std::vector<std::string> messageBoxes() const;

  std::filesystem::path root;
  simhost::PanelHost host;

 private:
  // What the module keeps for the gauge, in the module's order.
  struct Module {
    explicit Module(std::chrono::milliseconds budget);
    AircraftIdentity identity;
    SimVarOverrides overrides;
    SoundPack pack;
    SoundEndList ended;
    SoundEngine engine{pack};
    ScriptInterpreter scripts;
    LuaGauge gauge;
  };

  // SimConnect's dispatch procedure: serves the current test's gauge.
  static void SIMCONNECT_CALLBACK receive(SIMCONNECT_RECV* message, DWORD size, void* context);
  static LuaGaugeTest* current_;

  std::filesystem::path previous_;
  std::optional<Module> module_;
};
