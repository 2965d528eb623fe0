// The scripts answer --help and refuse a bad command line before they
// install, build or run anything.
#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"

namespace {

using tools_test::Invocation;

const std::filesystem::path kSource = QEV_SOURCE_DIR;

TEST(ScriptsCommandLine, HelpAndBadArguments) {
  qev_test::TempFolder folder;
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
      {"scripts/setup.sh", {{{"--help"}, 0, "Usage: scripts/setup.sh"}, {{"x"}, 2, "'x'"}}},
      // The example's options, checked before anything is installed or built.
      {"scripts/run.sh",
       {{{"--help"}, 0, "Usage: scripts/run.sh"},
        {{"--help"}, 0, "--temp-documents"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--trace"}, 2, "option '--trace' needs a value"},
        {{"--frames", "ten"}, 2, "bad number 'ten' for --frames"},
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
  };
  for (const auto& s : scripts)
    tools_test::checkInvocations(kSource / s.script, s.script, s.table, folder.path());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "b")) << "a refused build makes no folder";
}

}  // namespace
