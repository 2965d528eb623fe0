// Where qev-simhost's outputs go, through the program itself: the trace or
// the WAV on standard output for a pipe, FIFOs written in place, and what
// the module prints without a line end shown by the end of its frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class OutputsTest : public ::testing::Test {
 protected:
  // The program's arguments for a run of the test module on `scenario`.
  std::vector<std::string> simhost(const std::string& scenario) {
    return {QEV_SIMHOST_PROGRAM,
            "--module",
            SIMHOST_TEST_MODULE,
            "--root",
            folder.path().string(),
            "--documents",
            (folder.path() / "Documents").string(),
            "--scenario",
            qev_test::writeBytes(folder.path() / "s.scenario", scenario).string()};
  }

  // Runs `script` in a shell with the arguments after it ($0 is the first).
  static qev_test::ProgramRun shell(const std::string& script,
                                    const std::vector<std::string>& arguments) {
    std::vector<std::string> all{"-c", script};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return qev_test::runProgram("/bin/sh", all);
  }

  // Runs the program in the test's folder with its standard output alone
  // captured (in `output`); standard error goes to `errors`, and a file
  // named "-" would land beside it.
  qev_test::ProgramRun standardOutputAlone(std::vector<std::string> args) {
    args.insert(args.begin(), errors.string());
    return shell("cd \"$(dirname \"$0\")\" && \"$@\" 2>\"$0\"", args);
  }
  std::string errorsText() const { return qev_test::readBytes(errors).value_or(""); }

  qev_test::TempFolder folder;
  fs::path errors = folder.path() / "errors.txt";
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

TEST_F(OutputsTest, TraceDashIsStandardOutputWithNothingButJsonLines) {
  auto args = simhost("set TestPrint 1\nframes 2\nprint TestUpdates\n");
  args.insert(args.end(), {"--trace", "-"});
  const auto run = standardOutputAlone(args);
  ASSERT_EQ(run.status, 0) << run.output << errorsText();
  const auto lines = linesOf(run.output);
  ASSERT_FALSE(lines.empty());
  for (const auto& line : lines)
    EXPECT_TRUE(line.starts_with("{\"frame\":") && line.ends_with("}")) << line;
  EXPECT_NE(run.output.find(R"({"frame":1,"kind":"script_print","text":"tick"})"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(folder.path() / "-"));
  // What the host and the module print goes to standard error instead.
  const auto shown = qev_test::readBytes(errors).value_or("");
  EXPECT_NE(shown.find("tick\ntick\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("TestUpdates = 2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("summary:\n"), std::string::npos) << shown;
}

// A WAV on standard output is a stream: its sizes stay unknown (all ones),
// and nothing else goes there.
TEST_F(OutputsTest, WavDashIsStandardOutputWithNothingButTheWav) {
  auto args = simhost("set TestPrint 1\nframes 2\nprint TestUpdates\n");
  args.insert(args.end(), {"--wav", "-"});
  const auto run = standardOutputAlone(args);
  ASSERT_EQ(run.status, 0) << errorsText();
  const std::string& wav = run.output;
  ASSERT_EQ(wav.size(), 44u + 2 * 735 * 4) << wav.substr(0, 200);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(4, 4), std::string(4, '\xff'));
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(wav.substr(36, 8), "data" + std::string(4, '\xff'));
  EXPECT_FALSE(fs::exists(folder.path() / "-"));
  const auto shown = errorsText();
  EXPECT_NE(shown.find("tick\ntick\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("TestUpdates = 2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("summary:\n"), std::string::npos) << shown;
}

TEST_F(OutputsTest, FifosAreWrittenInPlace) {
  const fs::path traceFifo = folder.path() / "trace.fifo";
  const fs::path wavFifo = folder.path() / "mix.fifo";
  auto args = simhost("frames 2\n");
  args.insert(args.end(), {"--trace", traceFifo.string(), "--wav", wavFifo.string()});
  // The FIFOs are $0 and $1; each has a reader that gives up after a while,
  // should no one write.
  args.insert(args.begin(), {traceFifo.string(), wavFifo.string()});
  const auto run = shell(
      "mkfifo \"$0\" \"$1\" || exit 99\n"
      "timeout 60 cat \"$0\" >\"$0.got\" & timeout 60 cat \"$1\" >\"$1.got\" &\n"
      "shift; \"$@\"; status=$?; wait; exit $status",
      args);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(fs::status(traceFifo).type(), fs::file_type::fifo);
  EXPECT_EQ(fs::status(wavFifo).type(), fs::file_type::fifo);
  const auto trace = qev_test::readBytes(folder.path() / "trace.fifo.got").value_or("");
  EXPECT_NE(trace.find(R"({"frame":0,"kind":"scenario")"), std::string::npos) << trace;
  // A pipe cannot be rewound to complete the header: its sizes stay
  // unknown (all ones), as a stream's.
  const auto wav = qev_test::readBytes(folder.path() / "mix.fifo.got").value_or("");
  ASSERT_EQ(wav.size(), 44u + 2 * 735 * 4);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(4, 4), std::string(4, '\xff'));
  EXPECT_EQ(wav.substr(40, 4), std::string(4, '\xff'));
  EXPECT_FALSE(fs::exists(folder.path() / "trace.fifo.tmp"));
}

// What the module prints in a frame is shown by that frame's end, in the
// trace and on standard output, without waiting for a line end.
TEST_F(OutputsTest, APrintWithoutALineEndIsShownByTheEndOfItsFrame) {
  const fs::path trace = folder.path() / "t.jsonl";
  auto args = simhost("set TestPrint 1\nframes 1\nset TestPrint 0\nframes 2\nprint TestUpdates\n");
  args.insert(args.end(), {"--trace", trace.string()});
  const auto run =
      qev_test::runProgram(args.front(), std::vector<std::string>(args.begin() + 1, args.end()));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("tick\nTestUpdates = 3\n"), std::string::npos) << run.output;
  const auto lines = qev_test::readBytes(trace).value_or("");
  EXPECT_NE(lines.find(R"({"frame":1,"kind":"script_print","text":"tick"})"), std::string::npos)
      << lines;
  EXPECT_EQ(lines.find(R"({"frame":3,"kind":"script_print")"), std::string::npos) << lines;
}

}  // namespace
