// The lines the "lua" gauge writes for aircraft makers when it cannot find or
// load the aircraft's script or sounds: one line per cause, naming the file,
// and no more when the aircraft is reloaded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/diagnostics.h"
#include "tests/script/lua_gauge_fixture.h"

namespace {

const char* const kScript = "function ostrane() return {[0] = 1} end";

class LuaGaugeDiagnosticsTest : public LuaGaugeTest {
 protected:
  void SetUp() override {
    LuaGaugeTest::SetUp();
    qev::os::control::setDiagnosticSink([this](const std::string& line) { lines.push_back(line); });
  }

  // The aircraft loads, flies, is unloaded and loaded again, as when the
  // pilot reselects it.
  void flyAndReload() {
    install();
    frames(30);
    gauge().kill();
    install();
    frames(30);
  }

  std::vector<std::string> lines;
};

TEST_F(LuaGaugeDiagnosticsTest, OneLinePerCauseNamingTheFile) {
  enum class Pack { Good, None, Empty, Folder };
  const struct {
    const char* what;
    double aircraftId;
    const char* scriptFile;  // under Gauges/Ostrane; null for none
    std::string script;
    Pack pack;
    std::vector<std::vector<std::string>> expected;  // the fragments of each line
  } cases[] = {
      {"everything in place", 3, "Ostrane.lua", kScript, Pack::Good, {}},
      {"a syntax error",
       3,
       "Ostrane.lua",
       "x = 1\nfunction ostrane( return",
       Pack::Good,
       {{"Ostrane/Ostrane.lua:2: ", "near 'return'"}}},
      {"no script at all, an empty pack",
       6,
       nullptr,
       "",
       Pack::Empty,
       {{"Qev/Lumeth/Sounds.pk is too short"},
        {"no script", "Ostrane/Ostrane2.lua", "Ostrane/sound_log2", "exists"}}},
      {"a compiled script of another key",
       3,
       "sound_log",
       std::string(32, 'x'),
       Pack::Good,
       {{"Ostrane/sound_log: ", "enciphered", "no script is loaded"}}},
      {"no sound pack",
       3,
       "Ostrane.lua",
       kScript,
       Pack::None,
       {{"Qev/Velloc/Sounds.pk is missing"}}},
      {"a folder in the pack's place",
       3,
       "Ostrane.lua",
       kScript,
       Pack::Folder,
       {{"Qev/Velloc/Sounds.pk cannot be read"}}},
      {"no aircraft type",
       0,
       "Ostrane.lua",
       kScript,
       Pack::Good,
       {{"\"AircraftID\" is still 0", "frame 21", "will not be loaded"}}},
  };
  for (const auto& c : cases) {
    restartModule();
    std::filesystem::remove_all(root / "Gauges" / "Ostrane");
    std::filesystem::remove_all(root / "Qev");
    const std::string family = c.aircraftId == 6 ? "Lumeth" : "Velloc";
    if (c.scriptFile != nullptr) writeFile(std::string("Gauges/Ostrane/") + c.scriptFile, c.script);
    switch (c.pack) {
      case Pack::Good: writeSoundPack(); break;
      case Pack::None: break;
      case Pack::Empty: writeFile("Qev/" + family + "/Sounds.pk", ""); break;
      case Pack::Folder: std::filesystem::create_directories(root / "Qev" / family / "Sounds.pk");
    }
    lines.clear();
    host.set("AircraftID", c.aircraftId);
    flyAndReload();
    ASSERT_EQ(lines.size(), c.expected.size()) << c.what << ": " << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rfind("Qev_Ostrane: ", 0), 0u) << c.what << ": " << lines[i];
      for (const std::string& fragment : c.expected[i])
        EXPECT_NE(lines[i].find(fragment), std::string::npos)
            << c.what << ": " << lines[i] << " lacks " << fragment;
    }
  }
}

// A new module lifetime starts telling again: the maker who fixed nothing
// sees the cause at every run of the host.
TEST_F(LuaGaugeDiagnosticsTest, ANewModuleLifetimeTellsAgain) {
  host.set("AircraftID", 3);
  writeSoundPack();
  flyAndReload();
  restartModule();
  flyAndReload();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], lines[1]);
  EXPECT_NE(lines[0].find("no script"), std::string::npos);
}

}  // namespace
