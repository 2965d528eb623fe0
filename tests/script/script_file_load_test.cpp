/*
 * Checks that loadScriptFile behaves as luaL_loadfile does on the same files. Each case is loaded
 * by both into fresh states, and the status, together with the message or the chunk's returned
 * value, must match. The cases cover a # first line, CRLF endings, an empty file, syntax errors
 * and precompiled chunks, all under a folder name with non-ASCII characters.
 */
#include "script/script_file_load.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/lua_chunk.h"
#include "tests/support/temp_folder.h"

namespace {

// What a load left: its status, and the message or what the chunk returns.
struct LoadResult {
  int status = 0;
  std::string text;
  bool operator==(const LoadResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const LoadResult& result) {
  return out << result.status << " '" << result.text << "'";
}

// Status -1 marks a chunk that loaded but failed to run. text is what lua_tostring makes of the
// stack top, so a returned number reads as text and nil leaves it empty.
template <typename Load>
LoadResult loadWith(Load load) {
  lua_State* state = luaL_newstate();
  LoadResult result;
  result.status = load(state);
  if (result.status == 0 && lua_pcall(state, 0, 1, 0) != 0) result.status = -1;
  if (const char* text = lua_tostring(state, -1)) result.text = text;
  lua_close(state);
  return result;
}

// This is the binary dump of return 7, so the binary-chunk path is compared too, both with and
// without a # first line.
std::string dumpedReturn7() {
  lua_State* state = luaL_newstate();
  luaL_loadstring(state, "return 7");
  const std::vector<std::uint8_t> chunk = qev_test::dumpedChunk(state);
  lua_close(state);
  return std::string(chunk.begin(), chunk.end());
}

// The file is read as luaL_loadfile reads it, with its messages, from a
// folder whose name holds characters outside ASCII.
TEST(ScriptFileLoadTest, LoadsAsTheInterpretersOwnFileLoader) {
  qev_test::TempFolder temp;
  const std::filesystem::path folder = temp.path() / "Usér 用户";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"source.lua", "return 1 + 1"},
      {"first-line.lua", "#!/usr/bin/lua\nreturn 3"},
      {"first-line-error.lua", "#!/usr/bin/lua\n\nlocal x =\n= 1"},
      {"error.lua", "x = = 1"},
      {"crlf.lua", "local a = 4\r\nreturn a"},
      {"only-first-line.lua", "#nothing after it"},
      {"empty.lua", ""},
      {"chunk.luac", dumpedReturn7()},
      {"first-line-chunk.luac", "#!/usr/bin/lua\n" + dumpedReturn7()},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = qev_test::writeBytes(folder / c.name, c.bytes);
    EXPECT_EQ(loadWith([&](lua_State* state) { return loadScriptFile(state, file); }),
              loadWith([&](lua_State* state) { return luaL_loadfile(state, file.c_str()); }))
        << c.name;
  }
  // A missing file and a directory must both fail as file errors, with luaL_loadfile's own
  // message.
  for (const std::filesystem::path& unusable : {folder / "missing.lua", folder}) {
    const LoadResult loaded =
        loadWith([&](lua_State* state) { return loadScriptFile(state, unusable); });
    EXPECT_EQ(loaded,
              loadWith([&](lua_State* state) { return luaL_loadfile(state, unusable.c_str()); }));
    EXPECT_EQ(loaded.status, LUA_ERRFILE);
  }
}

}  // namespace
