// The lines the "lua" gauge writes for aircraft makers when it cannot find or
// load the aircraft's script or sounds: one line per cause, naming the file,
// and no more when the aircraft is reloaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/os/diagnostics.h"
#include "script/compiled_script.h"
#include "script/script_cipher.h"
#include "tests/script/lua_gauge_fixture.h"
#include "tests/support/lua_chunk.h"

namespace {

const char* const kScript = "function ostrane() return {[0] = 1} end";
const std::vector<std::string> kNoFrameFunction = {"the script has no function 'ostrane'"};

// The script compiled for the host whose size_t has `sizeT` bytes.
std::vector<std::uint8_t> compiled(const std::string& script,
                                   std::uint8_t sizeT = kHostChunkSizeT) {
  std::vector<std::uint8_t> chunk;
  lua_State* state = luaL_newstate();
  if (luaL_loadstring(state, script.c_str()) == 0) chunk = qev_test::dumpedChunk(state);
  lua_close(state);
  return qev_test::chunkForSizeT(std::move(chunk), sizeT);
}

std::string asText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Padded as the script tool pads it and enciphered with another key: the
// first whose bytes decipher with the module's key to a pad count that fits
// the file, so the module hands them to the loader.
std::string encipheredWithAnotherKey(std::vector<std::uint8_t> chunk) {
  const std::size_t pad = kAesBlockBytes - chunk.size() % kAesBlockBytes;
  chunk.insert(chunk.end(), pad, static_cast<std::uint8_t>(pad));
  for (std::uint8_t k = 1;; ++k) {
    AesKey other{};
    other.fill(k);
    const auto file = aes256CbcEncrypt(other, AesBlock{}, chunk.data(), chunk.size());
    const auto deciphered = decryptScript(file->data(), file->size());
    if (deciphered->back() <= deciphered->size()) return asText(*file);
  }
}

const std::string kLongScript = [] {
  std::string script = kScript;
  for (int i = 0; i < 100; ++i)
    script += "\nlocal v" + std::to_string(i) + " = 'value " + std::to_string(i) + "'";
  return script;
}();

// The example script enciphered, then cut 5 bytes short.
const std::string kCutScript = [] {
  const auto chunk = compiled(kScript);
  const std::string file = asText(encipherScript(chunk.data(), chunk.size()));
  return file.substr(0, file.size() - 5);
}();

// A whole block of the enciphered file cut off: what is left deciphers to the
// start of the script, without its pad.
std::string cutAtBlock(const std::vector<std::uint8_t>& script) {
  const std::string file = asText(encipherScript(script.data(), script.size()));
  return file.substr(0, file.size() - kAesBlockBytes);
}

const std::string kChunkCutAtBlock = cutAtBlock(compiled(kLongScript));

const std::vector<std::string> kSourceAsCompiled = {
    "Ostrane/sound_log2: is script source, not a compiled script: the aircraft reads its source "
    "from ",
    "Ostrane/Ostrane2.lua; no script is loaded"};

// What follows the loader's "bad header" for the other host's chunk.
const std::string kOtherHostHint =
    kHostChunkSizeT == 8 ? "; it is the 32-bit host's chunk (4-byte size_t), and this module loads "
                           "the 64-bit host's: make it with qev-scriptc --target=x64"
                         : "; it is the 64-bit host's chunk (8-byte size_t), and this module loads "
                           "the 32-bit host's: make it with qev-scriptc --target=x86";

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
       std::string(32, '\x01'),
       Pack::Good,
       {{"Ostrane/sound_log: ", "enciphered", "no script is loaded"}}},
      // A file that is no whole number of the cipher's blocks was cut, not
      // enciphered with another key.
      {"a compiled script cut short of its last block",
       3,
       "sound_log",
       kCutScript,
       Pack::Good,
       {{"Ostrane/sound_log: is damaged or cut short: " + std::to_string(kCutScript.size()) +
         " bytes, not a whole number of the cipher's 16-byte blocks; no script is loaded"}}},
      // Cut after a whole block, it still deciphers: told as cut, not as
      // another key's.
      {"a compiled chunk cut at a whole block",
       3,
       "sound_log",
       kChunkCutAtBlock,
       Pack::Good,
       {{"Ostrane/sound_log: is cut short: its " + std::to_string(kChunkCutAtBlock.size()) +
         " bytes decipher to the start of a Lua chunk without the end that qev-scriptc writes; "
         "copy it again or make it again with qev-scriptc; no script is loaded"}}},
      {"an empty compiled script",
       3,
       "sound_log",
       "",
       Pack::Good,
       {{"Ostrane/sound_log: is empty; no script is loaded"}}},
      // Source saved under the compiled script's name, of any length.
      {"script source as the compiled script",
       6,
       "sound_log2",
       kScript,
       Pack::None,
       {{"Qev/Lumeth/Sounds.pk is missing"}, kSourceAsCompiled}},
      {"script source of whole blocks as the compiled script",
       6,
       "sound_log2",
       kScript + std::string(48 - std::string_view(kScript).size(), ' '),
       Pack::None,
       {{"Qev/Lumeth/Sounds.pk is missing"}, kSourceAsCompiled}},
      {"a short script compiled with another key",
       3,
       "sound_log",
       encipheredWithAnotherKey(compiled(kScript)),
       Pack::Good,
       {{"Ostrane/sound_log: was not enciphered with this module's key", "no script is loaded"}}},
      {"a long script compiled with another key",
       3,
       "sound_log",
       encipheredWithAnotherKey(compiled(kLongScript)),
       Pack::Good,
       {{"Ostrane/sound_log: was not enciphered with this module's key", "no script is loaded"}}},
      {"a compiled chunk cut short",
       3,
       "sound_log",
       [] {
         const auto chunk = compiled(kScript);
         return asText(encipherScript(chunk.data(), chunk.size() / 2));
       }(),
       Pack::Good,
       {{"Ostrane/sound_log: ", "unexpected end in precompiled chunk"}}},
      // Each module refuses the other host's chunk as that host's
      // interpreter does: the 32-bit one on a 64-bit system too.
      {"the other host's compiled chunk",
       3,
       "sound_log",
       [] {
         const auto chunk = compiled(kScript, kHostChunkSizeT == 4 ? 8 : 4);
         return asText(encipherScript(chunk.data(), chunk.size()));
       }(),
       Pack::Good,
       {{"Ostrane/sound_log: Script: bad header in precompiled chunk" + kOtherHostHint}}},
      {"the host's chunk as the plain script, after a '#' line",
       3,
       "Ostrane.lua",
       "#!lua\n" + asText(compiled(kScript)),
       Pack::Good,
       {}},
      {"the other host's chunk as the plain script",
       3,
       "Ostrane.lua",
       asText(compiled(kScript, kHostChunkSizeT == 4 ? 8 : 4)),
       Pack::Good,
       {{"Ostrane/Ostrane.lua: bad header in precompiled chunk" + kOtherHostHint}}},
      {"enciphered source with a syntax error",
       3,
       "sound_log",
       asText(encipherScript(reinterpret_cast<const std::uint8_t*>("x = = 1"), 7)),
       Pack::Good,
       {{"Ostrane/sound_log: [string \"Script\"]:1: unexpected symbol near '='"}}},
      {"a misspelt frame function",
       3,
       "Ostrane.lua",
       "function Ostrane() return {} end",
       Pack::Good,
       {kNoFrameFunction}},
      // Its error is the script's first, shown as every first error is.
      {"a top level that fails before the frame function",
       3,
       "Ostrane.lua",
       "error('top')\nfunction ostrane() return {} end",
       Pack::Good,
       {}},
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
  writeFile("Gauges/Ostrane/Ostrane.lua", "function Ostrane() return {} end");
  flyAndReload();
  restartModule();
  flyAndReload();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], lines[2]);
  EXPECT_EQ(lines[1], lines[3]);
  EXPECT_NE(lines[0].find("Sounds.pk is missing"), std::string::npos);
  EXPECT_NE(lines[1].find("no function 'ostrane'"), std::string::npos);
}

}  // namespace
