// The built module, both variants, loaded and run by qev-simhost itself.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using qev_test::ProgramRun;
using qev_test::TempFolder;
using qev_test::writeBytes;

TEST(EndToEnd, TheRandomGaugeDrawsFrom1To1000InBothVariants) {
  std::string scenario = "set AircraftID 3\nframes 50\n";
  for (int i = 1; i <= 16; ++i) {
    const std::string name = "Random_" + std::to_string(i);
    scenario += "expect " + name + " >= 1\nexpect " + name + " <= 1000\n";
  }
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    const auto file = writeBytes(root.path() / "random.scenario", scenario);
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM,
        {"--module", module, "--host", host, "--root", root.path().string(), "--documents",
         (root.path() / "Documents").string(), "--scenario", file.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("gauges placed: 5 (AVS, storage, events, lua, random)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("frames run: 50"), std::string::npos);
    EXPECT_NE(run.output.find("failed expects: 0"), std::string::npos);
  }
}

TEST(EndToEnd, AFailedExpectOnTheModuleExits1) {
  TempFolder root;
  const auto file = writeBytes(root.path() / "fail.scenario", "frames 2\nexpect Random_1 > 1000\n");
  ProgramRun run = qev_test::runProgram(
      QEV_SIMHOST_PROGRAM,
      {"--module", QEV_MODULE_X64, "--root", root.path().string(), "--documents",
       (root.path() / "Documents").string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("fail.scenario:2: expect failed: Random_1 > 1000, actual "),
            std::string::npos)
      << run.output;
}

}  // namespace
