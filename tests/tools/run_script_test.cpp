// scripts/run.sh builds what the example needs and nothing else: the target
// "example", whose inputs hold both module variants, the stand-in host and
// the tools that make the example's files, and no test or benchmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QEV_SOURCE_DIR;
const fs::path kBuild = QEV_BINARY_DIR;

TEST(RunScript, TheExampleTargetNeedsNoTestOrBenchmark) {
  if (std::string(QEV_GENERATOR) != "Ninja") GTEST_SKIP() << "the build graph is read from Ninja";
  // Every command the target needs, whether or not it is up to date.
  const auto run =
      qev_test::runProgram(QEV_MAKE_PROGRAM, {"-C", kBuild.string(), "-t", "commands", "example"});
  ASSERT_EQ(run.status, 0) << run.output;
  const auto commands = tools_test::linesOf(run.output);
  // Everything the example's runs use.
  for (const std::string wanted :
       {"-o simhost/qev-simhost", "-o x64/Qev_Ostrane.so", "-o x86/Qev_Ostrane.so",
        "-o tools/scriptc/qev-scriptc", "-o tools/soundpack/qev-soundpack",
        "-o tools/soundgen/qev-soundgen", "example/x64/Qev/Velloc/Sounds.pk",
        "example/x86/Gauges/Ostrane/sound_log"}) {
    EXPECT_TRUE(std::ranges::any_of(commands, [&](const auto& command) {
      return command.find(wanted) != std::string::npos;
    })) << wanted;
  }
  // Nothing of the tests' or benchmarks' folders, nor their libraries.
  for (const auto& command : commands) {
    for (const std::string unwanted : {"/tests/", "/bench/", "/fuzz/", "gtest", "benchmark"})
      EXPECT_EQ(command.find(unwanted), std::string::npos) << command;
  }
}

// run.sh names the target; the stand-in cmake below records what it is asked
// and fails the build, so nothing is built, and dpkg-query finds everything
// installed, so nothing is installed.
TEST(RunScript, BuildsTheExampleTargetOnly) {
  qev_test::TempFolder folder;
  const fs::path bin = folder.path() / "bin";
  const fs::path log = folder.path() / "cmake.log";
  const auto cmake = qev_test::writeBytes(bin / "cmake",
                                          "#!/bin/sh\n"
                                          "echo \"$*\" >>\"" +
                                              log.string() +
                                              "\"\n"
                                              "case \"$1\" in --build) exit 1 ;; esac\n");
  const auto dpkgQuery =
      qev_test::writeBytes(bin / "dpkg-query", "#!/bin/sh\nprintf 'install ok installed'\n");
  for (const auto& stub : {cmake, dpkgQuery})
    fs::permissions(stub, fs::perms::owner_all, fs::perm_options::add);
  const auto run =
      qev_test::runProgram(kSource / "scripts/run.sh", {"--frames", "1"},
                           {{"PATH", bin.string() + ":" + std::getenv("PATH")}, {"QEV_JOBS", "2"}});
  EXPECT_EQ(run.status, 1) << run.output;
  const auto calls = tools_test::linesOf(qev_test::readBytes(log).value_or(""));
  ASSERT_EQ(calls.size(), 2u) << run.output;
  EXPECT_TRUE(calls[0].starts_with("-S " + kSource.string() + " -B " + kSource.string() + "/build"))
      << calls[0];
  EXPECT_EQ(calls[1], "--build " + kSource.string() + "/build -j 2 --target example");
}

}  // namespace
