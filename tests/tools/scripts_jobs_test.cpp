// QEV_JOBS sets how many jobs the scripts' builds, and scripts/test.sh's test
// runs, take at once; unset or empty, every processor (nproc). A bad value is
// refused before anything is installed or built.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"
#include "tests/tools/stub_programs.h"

namespace {

namespace fs = std::filesystem;
using tools_test::Invocation;

const fs::path kSource = QEV_SOURCE_DIR;

// The word after "-j" in a logged call; empty when there is none.
std::string jobsOf(const std::string& call) {
  std::istringstream words(call);
  for (std::string word; words >> word;) {
    if (word == "-j") return words >> word ? word : "";
  }
  return "";
}

TEST(ScriptsJobs, ABadCountIsRefusedBeforeAnythingRuns) {
  qev_test::TempFolder folder;
  const tools_test::StubPrograms stubs(folder.path());
  const struct {
    const char* script;
    std::vector<std::string> arguments;
  } scripts[] = {
      {"scripts/build.sh", {"{d}/b"}}, {"scripts/test.sh", {}},
      {"scripts/run.sh", {}},          {"scripts/build-windows.sh", {"win64"}},
      {"scripts/windows-deps.sh", {}}, {"scripts/fuzz.sh", {"1"}},
  };
  for (const std::string value : {"0", "-3", "1.5", "abc", "4 ", "08", "10000", "2x"}) {
    for (const auto& s : scripts) {
      const std::vector<Invocation> table = {
          {s.arguments, 2, "QEV_JOBS: '" + value + "' is not a whole number from 1 to 9999"}};
      tools_test::checkInvocations(kSource / s.script, s.script, table, folder.path(),
                                   stubs.environment(value));
    }
  }
  EXPECT_EQ(stubs.calls(), std::vector<std::string>{}) << "a refused script runs nothing";
  EXPECT_FALSE(fs::exists(folder.path() / "b")) << "a refused build makes no folder";
}

// Every build and test run of each of scripts/test.sh's modes (through
// scripts/build.sh where it builds with it) takes QEV_JOBS, else nproc.
TEST(ScriptsJobs, TheCountReachesEveryBuildAndTestRun) {
  const auto nproc = qev_test::runProgram("/usr/bin/env", {"nproc"});
  ASSERT_EQ(nproc.status, 0);
  const std::string everyProcessor = tools_test::linesOf(nproc.output).at(0);
  const struct {
    std::optional<std::string> value;
    std::string jobs;
  } counts[] = {{"3", "3"},
                {"1", "1"},
                {"9999", "9999"},
                {std::nullopt, everyProcessor},
                {"", everyProcessor}};
  for (const auto& count : counts) {
    for (const std::string mode : {"", "--sanitize", "--tsan"}) {
      SCOPED_TRACE("QEV_JOBS=" + count.value.value_or("(unset)") + " scripts/test.sh " + mode);
      qev_test::TempFolder folder;
      const tools_test::StubPrograms stubs(folder.path());
      const auto run = qev_test::runProgram(
          kSource / "scripts/test.sh",
          mode.empty() ? std::vector<std::string>{} : std::vector<std::string>{mode},
          stubs.environment(count.value));
      EXPECT_EQ(run.status, 0) << run.output;
      int builds = 0;
      int tests = 0;
      for (const std::string& call : stubs.calls()) {
        const bool building = call.starts_with("cmake --build ");
        const bool testing = call.starts_with("ctest ");
        builds += building;
        tests += testing;
        if (building || testing) {
          EXPECT_EQ(jobsOf(call), count.jobs) << call;
        }
      }
      EXPECT_EQ(builds, 1);
      EXPECT_EQ(tests, 1);
    }
  }
}

}  // namespace
