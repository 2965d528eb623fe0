// The built module, both variants, loaded and run by qev-simhost itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

// One trace line's field, as written: a number, or a string or list with its quotes.
std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":";
  const auto start = line.find(key);
  if (start == std::string::npos) return {};
  const auto value = start + key.size();
  const char open = line[value];
  const auto end = open == '"'   ? line.find('"', value + 1) + 1
                   : open == '[' ? line.find(']', value) + 1
                                 : line.find_first_of(",}", value);
  return line.substr(value, end - value);
}

TEST(EndToEnd, AvsMirrorsAChangedTankIntoItsDefinitionOnTheNextFrame) {
  const std::string scenario = "frames 2\nset TankLeft 12.5\nframes 2\n";
  // "TankLeft" is the second float of definition 3: 12.5 as little-endian bytes.
  const std::string tankLeft125 = "0000000000002940";
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    TempFolder root;
    const auto file = writeBytes(root.path() / "avs.scenario", scenario);
    const auto trace = root.path() / "trace.jsonl";
    ProgramRun run = qev_test::runProgram(
        QEV_SIMHOST_PROGRAM, {"--module", module, "--host", host, "--root", root.path().string(),
                              "--documents", (root.path() / "Documents").string(), "--scenario",
                              file.string(), "--trace", trace.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    std::vector<int> definitions;  // in the order AVarSetter set them up
    std::string setFrame;
    std::vector<std::pair<std::string, std::string>> tankSends;  // frame, TankLeft bytes
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
      if (field(line, "kind") == "\"variable\"" && field(line, "name") == "\"TankLeft\"")
        setFrame = field(line, "frame");
      if (field(line, "client") != "\"AVarSetter\"") continue;
      const std::string function = field(line, "function");
      const std::string args = field(line, "args");
      if (function == "\"SimConnect_AddToDataDefinition\"")
        definitions.push_back(std::stoi(args.substr(2)));
      if (function == "\"SimConnect_SetDataOnSimObject\"" && args.starts_with("[\"3\",")) {
        EXPECT_EQ(args, "[\"3\",\"0\",\"0\",\"0\",\"88\",\"set\"]");
        tankSends.emplace_back(field(line, "frame"), field(line, "data").substr(17, 16));
      }
    }
    ASSERT_EQ(definitions.size(), 90u);
    EXPECT_TRUE(std::is_sorted(definitions.begin(), definitions.end()));
    EXPECT_EQ(definitions.front(), 0);
    EXPECT_EQ(definitions.back(), 26);

    // Sent at initialisation (frame 0) and on each of the four frames; the
    // panel's value arrives on the frame after it was set.
    ASSERT_EQ(setFrame, "2");
    const std::vector<std::pair<std::string, std::string>> expected = {{"0", std::string(16, '0')},
                                                                       {"1", std::string(16, '0')},
                                                                       {"2", std::string(16, '0')},
                                                                       {"3", tankLeft125},
                                                                       {"4", tankLeft125}};
    EXPECT_EQ(tankSends, expected);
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
