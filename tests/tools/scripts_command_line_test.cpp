// The scripts answer --help and refuse a bad command line before they
// install, build or run anything.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"
#include "tests/tools/stub_programs.h"

namespace {

using tools_test::Invocation;

// Scripts are run from the source tree, not the build tree.
const std::filesystem::path kSource = QEV_SOURCE_DIR;

// Every script of scripts/ prints its usage for --help and -h, and exits 0.
TEST(ScriptsCommandLine, EveryScriptAnswersHelp) {
  qev_test::TempFolder folder;
  // Every script below runs with the environment these stubs provide; calls() at the end must stay
  // empty.
  const tools_test::StubPrograms stubs(folder.path());
  int scripts = 0;
  // Only the top level of scripts/ is scanned; the scripts under scripts/lib and examples/ are
  // covered by the table in the next test.
  for (const auto& entry : std::filesystem::directory_iterator(kSource / "scripts")) {
    if (entry.path().extension() != ".sh") continue;
    ++scripts;
    const std::string name = "scripts/" + entry.path().filename().string();
    // Both spellings must print the usage and exit 0.
    for (const std::string option : {"--help", "-h"}) {
      const auto run =
          qev_test::runProgram(entry.path(), {option}, stubs.environment(std::nullopt));
      EXPECT_EQ(run.status, 0) << name << " " << option << "\n" << run.output;
      // The usage must open the output and name the script by its path from the source root,
      // followed by a space.
      EXPECT_EQ(run.output.rfind("Usage: " + name + " ", 0), 0u) << name << " " << option;
    }
  }
  // A floor on the count, so a moved or empty folder fails instead of passing with nothing
  // checked.
  EXPECT_GE(scripts, 9) << "the scripts of scripts/ were not found";
  // An empty list means that no stubbed program was run for --help.
  EXPECT_EQ(stubs.calls(), std::vector<std::string>{}) << "help runs nothing";
}

TEST(ScriptsCommandLine, HelpAndBadArguments) {
  qev_test::TempFolder folder;
  const tools_test::StubPrograms stubs(folder.path());
  const struct {
    const char* script;
    std::vector<Invocation> table;
  } scripts[] = {
      {"scripts/build.sh",
       {{{"--help"}, 0, "Usage: scripts/build.sh DIR"},
        {{}, 2, "missing DIR"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"{d}/b", "Release"}, 2, "unknown argument 'Release'"},
        {{"{d}/b", "--target"}, 2, "option '--target' needs a value"}}},
      {"scripts/test.sh",
       {{{"-h"}, 0, "Usage: scripts/test.sh [--sanitize|--tsan|--windows]"},
        {{"--bogus"}, 2, "unknown argument '--bogus'"},
        {{"--tsan", "--sanitize"}, 2, "too many arguments"}}},
      {"scripts/check-include-order.sh",
       {{{"--help"}, 0, "Usage: scripts/check-include-order.sh [SOURCE_ROOT]"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"{d}"}, 2, "not a source tree"},
        {{"a", "b"}, 2, "too many arguments"}}},
      {"scripts/setup.sh", {{{"--help"}, 0, "Usage: scripts/setup.sh"}, {{"x"}, 2, "'x'"}}},
      {"scripts/build-windows.sh",
       {{{"--help"}, 0, "QEV_JOBS=N"},
        {{"win16"}, 2, "unknown argument 'win16'"},
        {{"win64", "--bogus"}, 2, "unknown argument '--bogus'"}}},
      {"scripts/windows-deps.sh",
       {{{"--help"}, 0, "QEV_JOBS=N"},
        {{"arm-linux-gnueabi"}, 2, "unknown target 'arm-linux-gnueabi'"}}},
      {"scripts/fuzz.sh",
       {{{"ten"}, 2, "SECONDS: 'ten' is not a whole number"},
        {{"5", "metar", "nosuch"}, 2, "unknown target 'nosuch'"}}},
      {"scripts/windows-proof.sh",
       {{{}, 2, "missing LINUX_BUILD"},
        {{"{d}/none"}, 2, "{d}/none: no such folder"},
        {{"{d}", "win16"}, 2, "unknown target 'win16'"}}},
      // What follows "--" is the program's, --help too.
      {"scripts/windows-run.sh",
       {{{"--help"}, 0, "Usage: scripts/windows-run.sh win64|win32"},
        {{}, 2, "missing the target, win64 or win32"},
        {{"--", "qev-scriptc", "--help"}, 2, "missing the target, win64 or win32"},
        {{"win16"}, 2, "unknown target 'win16' (win64 or win32)"},
        {{"qev-simhost"}, 2, "(put -- before the program: scripts/windows-run.sh win64 --"},
        {{"win64", "--bogus"}, 2, "unknown argument '--bogus'"},
        {{"win64", "win32"}, 2, "more than one target: 'win64' and 'win32'"},
        {{"win32", "--"}, 2, "missing PROGRAM after '--'"}}},
      // The example's options, checked before anything is installed or built.
      {"scripts/run.sh",
       {{{"--help"}, 0, "Usage: scripts/run.sh"},
        {{"--help"}, 0, "--temp-documents"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--trace"}, 2, "option '--trace' needs a value"},
        {{"--frames", "ten"}, 2, "bad number 'ten' for --frames"},
        {{"--wav", "-"}, 2, "--wav needs a file name, not '-' (each run writes its own)"},
        {{"--trace", "-x"}, 2, "--trace needs a file name, not '-x' (each run writes its own)"},
        {{"--temp-documents", "stray"}, 2, "unexpected argument 'stray'"}}},
      {"examples/run-example.sh",
       {{{"--help"}, 0, "Usage: examples/run-example.sh BUILD_DIR"},
        {{}, 2, "missing BUILD_DIR"},
        {{"{d}", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"{d}", "--wav"}, 2, "option '--wav' needs a value"}}},
      {"examples/run-families.sh",
       {{{"--help"}, 0, "harrox"},
        {{}, 2, "missing BUILD_DIR"},
        {{"{d}/none"}, 2, "{d}/none: no such folder"},
        {{"{d}", "nofamily"}, 2, "unknown family 'nofamily'"},
        {{"{d}", "--bogus"}, 2, "unknown option '--bogus'"}}},
      {"examples/two-flights/run.sh",
       {{{"--help"}, 0, "Usage: examples/two-flights/run.sh BUILD_DIR [x64|x86]"},
        {{}, 2, "missing BUILD_DIR"},
        {{"{d}", "arm"}, 2, "unknown variant 'arm'"},
        {{"{d}", "x64", "again"}, 2, "too many arguments"}}},
      {"scripts/lib/check-key-absent.sh",
       {{{"--help"}, 0, "Usage: scripts/lib/check-key-absent.sh KEY_HEX FILE..."},
        {{std::string(64, 'a')}, 2, "needs the key and at least one file"},
        {{std::string(63, 'a'), "{d}"}, 2, "the key must be 64 hex digits"},
        {{std::string(64, 'g'), "{d}"}, 2, "the key must be 64 hex digits"},
        {{std::string(64, 'a'), "{d}/none"}, 2, "cannot read {d}/none"}}},
  };
  // The name passed is the script's relative path, so every failing message must start with, for
  // example, "scripts/build.sh: ", and a status of 2 must add "Try 'scripts/build.sh --help'.".
  for (const auto& s : scripts)
    tools_test::checkInvocations(kSource / s.script, s.script, s.table, folder.path(),
                                 stubs.environment(std::nullopt));
  // Every row either prints help or is refused, so any recorded call would mean a script acted
  // before checking its arguments.
  EXPECT_EQ(stubs.calls(), std::vector<std::string>{}) << "a refused script runs nothing";
  // build.sh is given "{d}/b" as its folder in refused rows; the folder must not be created.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "b")) << "a refused build makes no folder";
}

// The key check finds the key's 32 bytes wherever they start, across the
// lines of its hex dump too, and nothing less: not 31 of them, not the same
// digits half a byte off. The key may be given in either case.
TEST(ScriptsCommandLine, KeyCheckFindsTheWholeKeyAtAnyByte) {
  // Converts pairs of hex digits into bytes; a lone trailing digit is dropped because of the i + 1
  // bound. The 66 digits of "0" + key + "0" give 33 bytes, each half a byte off the key's.
  const auto fromHex = [](const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
  };
  // 64 hex digits, so the key is 32 bytes.
  const std::string key = "00112233445566778899aabbccddeeff0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  std::string upperKey = key;
  // The same key in upper case; each file is checked with both spellings.
  for (char& c : upperKey) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string bytes = fromHex(key);
  // Rows place the key at the start, 13 bytes in, and after 1000 newlines that spread a hex dump
  // over many lines; they also give 31 of its bytes followed by "x" and the rest, the
  // nibble-shifted bytes, and an empty file.
  const struct {
    std::string contents;
    bool holdsKey;
  } rows[] = {
      {bytes, true},
      {std::string(13, 'x') + bytes + "tail", true},
      {std::string(1000, '\n') + bytes, true},
      {bytes.substr(0, 31) + "x" + bytes.substr(1), false},
      {fromHex("0" + key + "0"), false},
      {std::string(), false},
  };
  qev_test::TempFolder folder;
  const auto file = folder.path() / "module";
  for (const auto& row : rows) {
    // Each row rewrites the same file, truncating what the previous row left.
    std::ofstream(file, std::ios::binary) << row.contents;
    for (const std::string& given : {key, upperKey}) {
      const auto run =
          qev_test::runProgram(kSource / "scripts/lib/check-key-absent.sh", {given, file.string()});
      // Status 1 means the key was found and 0 means it was not; the message must appear exactly
      // when it is found.
      EXPECT_EQ(run.status, row.holdsKey ? 1 : 0) << row.contents.size() << run.output;
      EXPECT_EQ(run.output.find(file.string() + " holds the script key whole") != std::string::npos,
                row.holdsKey)
          << run.output;
    }
  }
}

// A tree of one include per row: the check names each that points up, and
// passes those that point down or stay in their folder.
TEST(ScriptsCommandLine, IncludeOrderNamesEachIncludeThatPointsUp) {
  const struct {
    const char* file;
    const char* included;
    bool pointsUp;
  } rows[] = {
      {"events/plane/a.h", "events/families/b.h", true},
      {"events/input/c.h", "events/plane/a.h", true},
      {"events/families/b.h", "events/plane/a.h", false},
      {"bridge/d.h", "script/e.h", true},
      {"module/f.cpp", "events/g.h", false},
      {"events/g.h", "module/f.h", true},
  };
  // A fresh tree for each row, so the only include in the tree is the one under test.
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " includes " + row.included);
    qev_test::TempFolder tree;
    // The check is run on this folder as its SOURCE_ROOT, and a folder it does not take for a
    // source tree is refused with status 2, so the top folders are made.
    for (const char* folder :
         {"platform", "bridge", "sound", "script", "store", "events", "module"})
      std::filesystem::create_directories(tree.path() / folder);
    std::filesystem::create_directories((tree.path() / row.file).parent_path());
    // The file holds a single line, which is why an include that points up is reported at ":1:".
    std::ofstream(tree.path() / row.file) << "#include \"" << row.included << "\"\n";
    const auto run =
        qev_test::runProgram(kSource / "scripts/check-include-order.sh", {tree.path().string()});
    // Status 1 when the include points up, otherwise 0; the message must name the file and the
    // include exactly when it is refused.
    EXPECT_EQ(run.status, row.pointsUp ? 1 : 0) << run.output;
    EXPECT_EQ(run.output.find(std::string(row.file) + ":1: includes " + row.included) !=
                  std::string::npos,
              row.pointsUp)
        << run.output;
  }
}

}  // namespace
