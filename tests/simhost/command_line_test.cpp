// qev-simhost's command line as a user meets it, through the program itself:
// help, version, and what each bad invocation says and exits with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

using qev_test::runProgram;

// Help must start with the usage line and name --version. The version output is compared whole,
// with QEV_VERSION pasted in by string-literal concatenation, so that macro has to expand to a
// string literal.
TEST(CommandLine, HelpAndVersionPrintToStandardOutputAndExit0) {
  auto help = runProgram(QEV_SIMHOST_PROGRAM, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: qev-simhost")) << help.output;
  EXPECT_NE(help.output.find("--version"), std::string::npos);
  // --help ends the reading: what follows is not checked.
  EXPECT_EQ(runProgram(QEV_SIMHOST_PROGRAM, {"--help", "--bogus"}).status, 0);
  auto version = runProgram(QEV_SIMHOST_PROGRAM, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, "qev-simhost " QEV_VERSION "\n");
}

TEST(CommandLine, EachBadInvocationSaysWhatIsWrongAndExits2) {
  // Every file and folder the cases name lives under this temporary folder.
  qev_test::TempFolder folder;
  const auto dir = folder.path();
  const auto scenario = qev_test::writeBytes(dir / "ok.scenario", "frames 1\n");
  // The length 11 keeps the embedded NUL and the 0x01 after it: "frames 1" and its newline take 9
  // bytes, plus those 2. Built from the literal alone, the string would stop at the NUL.
  const auto binary =
      qev_test::writeBytes(dir / "bin.scenario", std::string("frames 1\n\0\x01", 11));
  // The lone byte 0xE9 is not valid UTF-8. "# caf" takes offsets 0 to 4, which is why the expected
  // message names byte offset 5.
  const auto latin1 = qev_test::writeBytes(dir / "latin1.scenario", "# caf\xe9\nframes 1\n");
  // This is a directory with a scenario's name, so reading it fails with "Is a directory" rather
  // than with not found.
  std::filesystem::create_directory(dir / "folder.scenario");
  const std::string missing = (dir / "missing.scenario").string();
  // This module loads, as the good runs at the end show, so the trace and WAV cases get past
  // loading and fail only when they open their output files.
  const std::string module = SIMHOST_TEST_MODULE;
  const std::string root = dir.string();
  // Neither missing.scenario nor no-such-folder is ever created, so reading the one and writing
  // under the other both fail.
  const std::string noFolder = (dir / "no-such-folder").string();

  struct Case {
    std::vector<std::string> args;
    std::string message;  // a fragment of what it prints
  };
  const Case cases[] = {
      {{"--bogus"}, "qev-simhost: unknown option '--bogus'\nTry 'qev-simhost --help'.\n"},
      {{"-x", "1"}, "qev-simhost: unknown option '-x'\n"},
      {{"stray"}, "qev-simhost: unexpected argument 'stray'\n"},
      {{"--frames"}, "qev-simhost: option '--frames' needs a value\n"},
      {{"--bogus=1"}, "qev-simhost: unknown option '--bogus=1'\n"},
      {{"--help=1"}, "qev-simhost: option '--help' takes no value\n"},
      // A bad value reads the same whichever way it was given.
      {{"--frames", "-1"},
       "qev-simhost: --frames=-1: expected a whole number from 0 to 4294967295\n"},
      {{"--frames=x"}, "qev-simhost: --frames=x: expected a whole number from 0 to 4294967295\n"},
      {{"--fps", "1001"}, "qev-simhost: --fps=1001: expected a whole number from 1 to 1000\n"},
      {{"--fps="}, "qev-simhost: --fps=: expected a whole number from 1 to 1000\n"},
      {{"--host", "fs9"}, "qev-simhost: --host=fs9: expected p3d4 or fsx\n"},
      {{"--host=fs9"}, "qev-simhost: --host=fs9: expected p3d4 or fsx\n"},
      // "-" is standard output for --trace and --wav, and no file or folder elsewhere.
      {{"--root", "-"},
       "qev-simhost: --root=-: expected a folder, not standard input or output (./- for one "
       "called -)\n"},
      {{"--documents=-"}, "qev-simhost: --documents=-: expected a folder, not standard input"},
      {{"--module", "-"}, "qev-simhost: --module=-: expected a module file, not standard input"},
      {{"--scenario", "-"}, "qev-simhost: --scenario=-: expected a scenario file, not standard"},
      {{"--scenario", missing},
       "qev-simhost: cannot read the scenario file " + missing + ": No such file or directory"},
      {{"--scenario", (dir / "folder.scenario").string()}, "folder.scenario: Is a directory"},
      {{"--scenario", binary.string()},
       "the scenario file " + binary.string() + " is not a text file: it holds a NUL byte"},
      {{"--scenario", latin1.string()}, "is not a text file: it is not UTF-8 text (byte offset 5)"},
      {{"--root", root, "--module", (dir / "none.so").string()}, "cannot load module"},
      {{"--root", noFolder}, "cannot enter the root folder " + noFolder},
      {{"--module", module, "--root", root, "--trace", noFolder + "/t.jsonl"},
       "qev-simhost: cannot write the trace file " + noFolder + "/t.jsonl: No such file"},
      {{"--module", module, "--root", root, "--wav", noFolder + "/m.wav"},
       "qev-simhost: cannot write the WAV file " + noFolder + "/m.wav: No such file"},
  };
  for (const auto& c : cases) {
    // A failure is labelled with the case's first one or two arguments.
    SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
    // Every run that started would go to this folder's Documents.
    std::vector<std::string> args{"--documents", (dir / "Documents").string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto run = runProgram(QEV_SIMHOST_PROGRAM, args);
    // Every bad invocation must exit with 2. Its message only has to contain the case's fragment,
    // because find matches anywhere in the output.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    // A usage error is one line and a hint, not the whole usage.
    EXPECT_EQ(run.output.find("usage:"), std::string::npos) << run.output;
  }
  // The good scenario of the same folder runs, the options' values given
  // either way.
  EXPECT_EQ(runProgram(QEV_SIMHOST_PROGRAM,
                       {"--module", module, "--root", root, "--documents",
                        (dir / "Documents").string(), "--scenario", scenario.string()})
                .status,
            0);
  // This is the same run with every value joined by '=' and two more options. Three frames at
  // --fps=30 make the 0.10 simulated seconds expected below.
  const auto run = runProgram(
      QEV_SIMHOST_PROGRAM,
      {"--module=" + module, "--root=" + root, "--documents=" + (dir / "Documents").string(),
       "--scenario=" + scenario.string(), "--frames=2", "--fps=30"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("frames run: 3 (0.10 simulated seconds)"), std::string::npos)
      << run.output;
}

}  // namespace
