// The example's two flights, run by qev-simhost with the built module: the
// first run saves the aircraft's state, the second, with the same Documents
// folder, restores it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using qev_test::ProgramRun;
using qev_test::TempFolder;

// Binary mode keeps the bytes exactly as written, so two reads compare byte for byte.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The trace holds one JSON record per line; this is a substring match, so kind "file" keeps lines
// containing "kind":"file" without parsing them.
std::vector<std::string> traceLines(const std::filesystem::path& trace, const std::string& kind) {
  std::ifstream in(trace);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"kind\":\"" + kind + "\"") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// True only when a single line holds every part; parts spread across different lines do not count,
// and an empty list of lines gives false.
bool anyLineHas(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
  for (const auto& line : lines) {
    bool all = true;
    for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
    if (all) return true;
  }
  return false;
}

TEST(TwoFlights, SecondRunRestoresWhatTheFirstSaved) {
  const std::filesystem::path examples = QEV_EXAMPLES_DIR;
  // Each module build runs with its own host: the x64 module with p3d4 and the x86 module with
  // fsx.
  const std::pair<const char*, const char*> variants[] = {{QEV_MODULE_X64, "p3d4"},
                                                          {QEV_MODULE_X86, "fsx"}};
  for (auto [module, host] : variants) {
    SCOPED_TRACE(module);
    // A new root for each variant, so the second variant never sees the files the first one saved.
    TempFolder root;
    const auto& r = root.path();
    std::filesystem::create_directories(r / "Gauges" / "Ostrane");
    std::filesystem::create_directories(r / "Flights");
    std::filesystem::copy_file(module, r / "Gauges" / "Qev_Ostrane.so");
    std::filesystem::copy_file(examples / "two-flights" / "Ostrane.lua",
                               r / "Gauges" / "Ostrane" / "Ostrane.lua");
    std::filesystem::copy(examples / "sim_root" / "SimObjects", r / "SimObjects",
                          std::filesystem::copy_options::recursive);

    // The two runs share the root and the Documents folder and differ only in their scenario and
    // trace file, which is what lets the second run find what the first saved.
    auto run = [&](const char* name) {
      return qev_test::runProgram(
          QEV_SIMHOST_PROGRAM,
          {"--root", r.string(), "--host", host, "--documents", (r / "Documents").string(),
           "--title", "Qev Velloc Mk40 Silver", "--scenario",
           (examples / "two-flights" / (std::string(name) + ".scenario")).string(), "--trace",
           (r / (std::string(name) + ".trace")).string()});
    };
    const ProgramRun first = run("first");
    ASSERT_EQ(first.status, 0) << first.output;
    const auto written = traceLines(r / "first.trace", "file");
    // The closing quote in each name anchors the match at the end of the path string, so
    // "VellocLog.dat\"" does not also match a line for VellocLog.dat.f.
    for (const char* file :
         {"Flights/Evening.qev\"", "VellocLog.dat\"", "VellocLog.dat.f\"", "FSXOstrane.dat\""}) {
      EXPECT_TRUE(anyLineHas(written, {"\"action\":\"written\"", file})) << file << first.output;
    }

    const auto radioFile = r / "Documents" / "Qev" / "FSX" / "Velloc" / "VellocLog.dat.f";
    // Kept as the reference: the second run writes this file again, and the last check compares it
    // with this text.
    const std::string firstRadio = fileText(radioFile);
    ASSERT_EQ(firstRadio.size(), 72u);

    const ProgramRun second = run("second");
    EXPECT_EQ(second.status, 0) << second.output;
    // The scenario's expectations are reported in the program's output, and none of them may have
    // failed.
    EXPECT_NE(second.output.find("failed expects: 0"), std::string::npos) << second.output;
    // The second run must read every file the first run wrote.
    const auto read = traceLines(r / "second.trace", "file");
    for (const char* file :
         {"Flights/Evening.qev\"", "VellocLog.dat\"", "VellocLog.dat.f\"", "FSXOstrane.dat\""}) {
      EXPECT_TRUE(anyLineHas(read, {"\"action\":\"read\"", file})) << file << second.output;
    }
    // The script's own state came back with the log and the flight.
    EXPECT_NE(second.output.find("script: log loaded, 1 flight(s) flown before this one"),
              std::string::npos)
        << second.output;
    EXPECT_NE(second.output.find("script: saved flight loaded, saved on flight 1"),
              std::string::npos)
        << second.output;
    // The radio settings went back to the host.
    const auto actions = traceLines(r / "second.trace", "host_action");
    // Each host_action line names the event sent to the host and its data value; these values must
    // match what the first run saved.
    EXPECT_TRUE(anyLineHas(actions, {"\"event\":\"COM_RADIO_SET\"", "\"data\":8528"}));
    EXPECT_TRUE(anyLineHas(actions, {"\"event\":\"VOR1_SET\"", "\"data\":275"}));
    EXPECT_TRUE(anyLineHas(actions, {"\"event\":\"GYRO_DRIFT_SET\"", "\"data\":10"}));
    // The host carried them out, so the second run saved what the first did.
    EXPECT_EQ(fileText(radioFile), firstRadio);
  }
}

}  // namespace
