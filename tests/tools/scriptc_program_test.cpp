/*
 * Runs the built qev-scriptc as a child process and checks four things: how it refuses bad command
 * lines, the enciphered chunk it writes, the layout each --target gives, and "-" as a standard
 * stream. Each test works in a fresh folder that the fixture fills with a valid script, a broken
 * one, two scripts that open with a shell line, a folder and a symlink. A written file is checked
 * by deciphering it, cutting the padding whose length is its last byte, and comparing the result
 * with the chunk this process's own Lua dumps from the same source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <lua.hpp>

#include "script/script_cipher.h"
#include "tests/support/lua_chunk.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"

namespace {

using tools_test::Invocation;

// Each test gets its own TempFolder, so the files from SetUp are fresh every time and are removed
// afterwards.
class ScriptCompilerProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests read this file back at their end to prove that no refused run wrote over it, so its
    // text must match what they expect.
    std::ofstream(dir() / "good.lua") << "function ostrane() return {[0] = 1} end\n";
    std::ofstream(dir() / "bad.lua") << "x = 1\nfunction ostrane( return\n";
    // A first line for the shell, which the interpreter skips but counts.
    std::ofstream(dir() / "shell.lua") << "#!/usr/bin/env lua\nfunction ostrane() return {} end\n";
    std::ofstream(dir() / "badshell.lua") << "#!/usr/bin/env lua\nx = = 1\n";
    // Used as a script or output that cannot be a file, and as the middle step of
    // "folder/../good.lua".
    std::filesystem::create_directory(dir() / "folder");
    // Names good.lua by a second path, so the overwrite check must resolve paths rather than
    // compare their text.
    std::filesystem::create_symlink(dir() / "good.lua", dir() / "link.lua");
  }
  // The folder that "{d}" expands to in the tables.
  const std::filesystem::path& dir() const { return folder.path(); }

  qev_test::TempFolder folder;
};

TEST_F(ScriptCompilerProgramTest, BadInvocationsAreRefusedWithTheirReason) {
  const std::vector<Invocation> table = {
      {{}, 2, "qev-scriptc: missing operands"},
      {{"{d}/good.lua"}, 2, "too few operands"},
      {{"{d}/good.lua", "{d}/a", "{d}/b"}, 2, "too many operands (3)"},
      {{"--bogus", "{d}/good.lua", "{d}/out"}, 2, "unknown option '--bogus'"},
      {{"--version"}, 0, "qev-scriptc " QEV_VERSION_TEXT "\n"},
      {{"--help"}, 0, "Usage: qev-scriptc [--target=x64|x86] SCRIPT.lua OUTPUT"},
      {{"--help=all"}, 2, "qev-scriptc: option '--help' takes no value"},
      {{"--bogus=1", "{d}/good.lua", "{d}/out"}, 2, "unknown option '--bogus=1'"},
      // A bad target reads the same whichever way it was given.
      {{"--target=arm", "{d}/good.lua", "{d}/out"},
       2,
       "qev-scriptc: --target=arm: expected x64 or x86"},
      {{"--target", "x32", "{d}/good.lua", "{d}/out"},
       2,
       "qev-scriptc: --target=x32: expected x64 or x86"},
      {{"--target=", "{d}/good.lua", "{d}/out"}, 2, "qev-scriptc: --target=: expected x64 or x86"},
      {{"--target", "{d}/good.lua", "{d}/out"}, 2, "--target={d}/good.lua: expected x64 or x86"},
      {{"{d}/good.lua", "{d}/out", "--target"}, 2, "qev-scriptc: option '--target' needs a value"},
      {{"--target=x86", "--target", "x64", "{d}/good.lua", "{d}/out"}, 2, "give one target"},
      {{"--target", "x86", "{d}/good.lua"}, 2, "qev-scriptc: too few operands"},
      {{"--target=x86"}, 2, "qev-scriptc: missing operands"},
      {{"--target=x86", "{d}/good.lua", "{d}/a", "{d}/b"}, 2, "too many operands (3)"},
      {{"{d}/missing.lua", "{d}/out"},
       1,
       "qev-scriptc: {d}/missing.lua: No such file or directory"},
      {{"{d}/folder", "{d}/out"}, 1, "qev-scriptc: {d}/folder: Is a directory"},
      {{"{d}/bad.lua", "{d}/out"}, 1, "qev-scriptc: {d}/bad.lua:2: "},
      {{"{d}/badshell.lua", "{d}/out"}, 1, "qev-scriptc: {d}/badshell.lua:2: "},
      {{"{d}/good.lua", "{d}/folder"}, 1, "qev-scriptc: {d}/folder: Is a directory"},
      {{"{d}/good.lua", "{d}/none/out"}, 1, "{d}/none/out: No such file or directory"},
      // The script itself, by any name, is no output: it would be lost.
      {{"{d}/good.lua", "{d}/good.lua"},
       2,
       "qev-scriptc: the output {d}/good.lua is the script {d}/good.lua, which it would "
       "overwrite"},
      {{"{d}/good.lua", "{d}/link.lua"}, 2, "the output {d}/link.lua is the script {d}/good.lua"},
      {{"{d}/link.lua", "{d}/folder/../good.lua"}, 2, "is the script {d}/link.lua"},
  };
  // For every failing row, checkInvocations also requires exactly one line that starts with
  // "qev-scriptc: ", plus the "Try" hint when the status is 2.
  tools_test::checkInvocations(QEV_SCRIPTC_PROGRAM, "qev-scriptc", table, dir());
  // Every row that names {d}/out is refused, so no output file may exist afterwards.
  EXPECT_FALSE(std::filesystem::exists(dir() / "out"));
  // good.lua appears as an output in several refused rows; its bytes must be unchanged.
  std::ifstream script(dir() / "good.lua");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(script), {}),
            "function ostrane() return {[0] = 1} end\n");
}

// The chunk is the one the module's own load of the plain script makes
// (luaL_loadfile, the file's name as the chunk's), padded and enciphered.
TEST_F(ScriptCompilerProgramTest, WritesTheEncipheredChunk) {
  // shell.lua checks that the tool skips the shell line exactly as luaL_loadfile does, so both
  // chunks still match.
  for (const char* name : {"good.lua", "shell.lua"}) {
    SCOPED_TRACE(name);
    const auto script = dir() / name;
    const auto out = dir() / "sound_log";
    const auto run = qev_test::runProgram(QEV_SCRIPTC_PROGRAM, {script.string(), out.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(out, std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    // The only output is one line reporting the file's size, which is the enciphered, padded size
    // on disk, not the size of the chunk.
    EXPECT_EQ(run.output, "qev-scriptc: wrote " + out.string() + " (" +
                              std::to_string(file.size()) + " bytes)\n");
    auto chunk = decryptScript(file.data(), file.size());
    ASSERT_TRUE(chunk);
    // The last byte is the padding length: a 100-byte result ending in 4 keeps 96 bytes.
    chunk->resize(chunk->size() - chunk->back());

    lua_State* state = luaL_newstate();
    // Loading by path gives the chunk the name "@" followed by the path, the same name the tool
    // must record, so the dumps can match byte for byte.
    ASSERT_EQ(luaL_loadfile(state, script.c_str()), 0);
    // luaL_loadfile left the compiled function on top of the stack, which is the one dumpedChunk
    // writes out.
    const std::vector<std::uint8_t> expected = qev_test::dumpedChunk(state);
    lua_close(state);
    EXPECT_EQ(*chunk, expected);
  }
}

// Each target writes the chunk its host's interpreter loads, in the layout
// of that interpreter's size_t; without one, this build's own.
TEST_F(ScriptCompilerProgramTest, WritesTheChunkOfTheTargetsInterpreter) {
  const auto script = dir() / "good.lua";
  lua_State* state = luaL_newstate();
  ASSERT_EQ(luaL_loadfile(state, script.c_str()), 0);
  // This build's own layout; every target's expected chunk is derived from it.
  const std::vector<std::uint8_t> native = qev_test::dumpedChunk(state);
  lua_close(state);
  // With no option, the size_t width is this build's; each target gives a fixed width, whichever
  // way the option is spelled.
  const struct {
    std::vector<std::string> options;
    std::uint8_t sizeT;
  } cases[] = {{{}, sizeof(std::size_t)},
               {{"--target=x64"}, 8},
               {{"--target=x86"}, 4},
               {{"--target", "x64"}, 8},
               {{"--target", "x86"}, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "no target" : c.options.back());
    const auto out = dir() / "sound_log";
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {script.string(), out.string()});
    const auto run = qev_test::runProgram(QEV_SCRIPTC_PROGRAM, arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(out, std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    auto chunk = decryptScript(file.data(), file.size());
    ASSERT_TRUE(chunk);
    chunk->resize(chunk->size() - chunk->back());
    // Ensures the header fits before comparing it, so std::equal cannot read past the end.
    ASSERT_GE(chunk->size(), kChunkHeaderBytes);
    // The header depends on the width, so a wrong target already differs here, before the whole
    // chunk is compared.
    const auto header = chunkHeader(c.sizeT);
    EXPECT_TRUE(std::equal(header.begin(), header.end(), chunk->begin()));
    // chunkForSizeT returns the native chunk unchanged when the widths agree, so one case here is
    // the same as the test without a target.
    EXPECT_EQ(*chunk, qev_test::chunkForSizeT(native, c.sizeT));
  }
}

// The chunk of an enciphered file, without its padding.
std::vector<std::uint8_t> chunkIn(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
  auto chunk = decryptScript(bytes.data(), bytes.size());
  // An empty result is returned as empty, because back() would have no byte to read for the
  // padding length.
  if (!chunk || chunk->empty()) return {};
  chunk->resize(chunk->size() - chunk->back());
  return *chunk;
}

// "-" reads the script from standard input, named "stdin" as luac names it,
// or writes the chunk to standard output, byte for byte; what the tool says
// then goes to standard error.
TEST_F(ScriptCompilerProgramTest, DashIsStandardInputOrOutput) {
  // The same text as good.lua, which is fed on standard input, so only the chunk name can differ
  // between cases.
  const std::string source = "function ostrane() return {[0] = 1} end\n";
  const struct {
    std::vector<std::string> arguments;
    const char* input;  // the script on standard input, if any
    const char* chunkName;
    bool toStandardOutput;
  } cases[] = {
      {{"-", "{d}/out"}, "good.lua", "=stdin", false},
      {{"{d}/good.lua", "-"}, nullptr, "@{d}/good.lua", true},
      {{"-", "-"}, "good.lua", "=stdin", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    // Cleared so that file_size and chunkIn see only what this case wrote.
    std::filesystem::remove(dir() / "out");
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) arguments.push_back(tools_test::expand(a, dir()));
    qev_test::Redirection redirection;
    if (c.input != nullptr) redirection.input = dir() / c.input;
    // With standard output sent to the file, run.output captures standard error alone, where the
    // tool's report must then go.
    if (c.toStandardOutput) redirection.output = dir() / "out";
    const auto run = qev_test::runProgram(QEV_SCRIPTC_PROGRAM, arguments, {}, redirection);
    ASSERT_EQ(run.status, 0) << run.output;
    // The size of whatever reached the file, whether the tool named it or it came through standard
    // output.
    const auto size = std::to_string(std::filesystem::file_size(dir() / "out"));
    EXPECT_EQ(run.output,
              c.toStandardOutput
                  ? "qev-scriptc: wrote standard output (" + size + " bytes)\n"
                  : "qev-scriptc: wrote " + (dir() / "out").string() + " (" + size + " bytes)\n");
    lua_State* state = luaL_newstate();
    // Compiling the source with the chunk name the tool should use ("=stdin" or "@" plus the path)
    // reproduces its expected chunk exactly.
    ASSERT_EQ(luaL_loadbuffer(state, source.data(), source.size(),
                              tools_test::expand(c.chunkName, dir()).c_str()),
              0);
    EXPECT_EQ(chunkIn(dir() / "out"), qev_test::dumpedChunk(state));
    lua_close(state);
  }
}

// A standard stream that is the script's own file is not written over, and
// a script from standard input is named "stdin" in its errors.
TEST_F(ScriptCompilerProgramTest, StandardStreamsNeverOverwriteTheScript) {
  const struct {
    std::vector<std::string> arguments;
    qev_test::Redirection redirection;
    int status;
    std::string message;
  } cases[] = {
      {{"-", "{d}/good.lua"},
       {dir() / "good.lua", std::nullopt},
       2,
       "qev-scriptc: the output {d}/good.lua is the file on standard input, which it would "
       "overwrite\nTry 'qev-scriptc --help'.\n"},
      {{"-", "{d}/link.lua"},
       {dir() / "good.lua", std::nullopt},
       2,
       "qev-scriptc: the output {d}/link.lua is the file on standard input"},
      {{"{d}/good.lua", "-"},
       {std::nullopt, dir() / "good.lua", true},
       2,
       "qev-scriptc: standard output is the script {d}/good.lua, which it would overwrite\n"},
      {{"-", "{d}/out"}, {dir() / "bad.lua", std::nullopt}, 1, "qev-scriptc: stdin:2: "},
      {{"-", "{d}/out"}, {dir() / "folder", std::nullopt}, 1, "qev-scriptc: standard input: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) arguments.push_back(tools_test::expand(a, dir()));
    const auto run = qev_test::runProgram(QEV_SCRIPTC_PROGRAM, arguments, {}, c.redirection);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.output.find(tools_test::expand(c.message, dir())), std::string::npos)
        << run.output;
  }
  // None of the cases may have changed the script, whether it was reached as input, through a link
  // or through a redirection.
  std::ifstream script(dir() / "good.lua");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(script), {}),
            "function ostrane() return {[0] = 1} end\n");
  // Every case fails, so none may leave an output behind.
  EXPECT_FALSE(std::filesystem::exists(dir() / "out"));
}

}  // namespace
