// A sim root in a temporary folder for the "lua" gauge: the test process
// works in it (the 32-bit build's paths are relative) and the module file
// is declared loaded in its Gauges folder (the 64-bit build's paths start
// there). Each test gets a fresh gauge, interpreter and identity.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/aircraft_identity.h"
#include "simhost/panel_host.h"

class LuaGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file under the root.
  void writeFile(const std::string& relative, const std::string& text) const;
  // Compiles a script and writes it enciphered, as the script tool does.
  void writeCompiled(const std::string& relative, const std::string& script) const;

  // PRE_INSTALL, then `count` frames, each after a SimConnect pump.
  void install();
  void frames(int count);
  // A fresh gauge and interpreter, as in a new module lifetime.
  void restartModule();

  std::vector<std::string> messageBoxes() const;

  std::filesystem::path root;
  simhost::PanelHost host;

 private:
  std::filesystem::path previous_;
  std::optional<AircraftIdentity> identity_;
};
