// The built module, both variants, loaded and run by qev-simhost itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "temp_folder.h"

namespace {

struct ProgramRun {
  int status = -1;
  std::string output;
};

std::string quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

ProgramRun runProgram(const std::vector<std::string>& args) {
  std::string command = quoted(QEV_SIMHOST_PROGRAM);
  for (const auto& arg : args) command += " " + quoted(arg);
  command += " 2>&1";
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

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
    const auto file = root.write("random.scenario", scenario);
    ProgramRun run = runProgram({"--module", module, "--host", host, "--root", root.path().string(),
                                 "--documents", (root.path() / "Documents").string(), "--scenario",
                                 file.string()});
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
  const auto file = root.write("fail.scenario", "frames 2\nexpect Random_1 > 1000\n");
  ProgramRun run =
      runProgram({"--module", QEV_MODULE_X64, "--root", root.path().string(), "--documents",
                  (root.path() / "Documents").string(), "--scenario", file.string()});
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("fail.scenario:2: expect failed: Random_1 > 1000, actual "),
            std::string::npos)
      << run.output;
}

}  // namespace
