// qev-simhost as a whole, on the test module: exit statuses, the clock and
// the recurring events, lost links, expects and the trace.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "simhost/simhost_program.h"
#include "simhost/stop_signal.h"
#include "test_module.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

class ProgramTest : public ::testing::Test {
 protected:
  simhost::ProgramOptions options(const std::string& scenario) {
    simhost::ProgramOptions o;
    o.module = TestModule::kPath;
    o.root = folder.path();
    o.documents = folder.path() / "Documents";
    o.scenario = qev_test::writeBytes(folder.path() / "s.scenario", scenario);
    return o;
  }

  int run(const simhost::ProgramOptions& o) { return simhost::runSimHost(o, out, err); }

  TestModule module;
  qev_test::TempFolder folder;
  std::ostringstream out, err;
};

TEST_F(ProgramTest, ABadScenarioRunsNothingAndExits2) {
  auto o = options("frames 1\nset Mark\nframes x\n");
  o.trace = folder.path() / "trace.jsonl";
  EXPECT_EQ(run(o), simhost::kExitBadInput);
  EXPECT_NE(err.str().find("s.scenario:2: missing argument"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("s.scenario:3: bad number \"x\""), std::string::npos) << err.str();
  EXPECT_FALSE(std::filesystem::exists(*o.trace));
  EXPECT_EQ(module.log(), "");
  EXPECT_EQ(out.str(), "");
}

TEST_F(ProgramTest, TheWavFileHoldsTheMixedSoundOrTheRunStops) {
  auto o = options("frames 2\n");
  o.wav = folder.path() / "no-such-folder" / "mix.wav";
  EXPECT_EQ(run(o), simhost::kExitBadInput);
  EXPECT_NE(err.str().find("cannot write the WAV file"), std::string::npos) << err.str();
  o.wav = folder.path() / "mix.wav";
  EXPECT_EQ(run(o), simhost::kExitPassed);
  std::ifstream in(*o.wav, std::ios::binary);
  std::string header(12, '\0');
  in.read(header.data(), 12);
  EXPECT_EQ(header.substr(0, 4), "RIFF");
  EXPECT_EQ(header.substr(8, 4), "WAVE");
}

TEST_F(ProgramTest, AModuleThatIsNoGaugeModuleExits2) {
  auto o = options("frames 1\n");
  o.module = TestModule::kNoLinkagePath;
  EXPECT_EQ(run(o), simhost::kExitBadInput);
  EXPECT_NE(err.str().find("exports no Linkage"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, TimeAndTheHostsEventsReachTheGauges) {
  auto o = options(R"(
frames 90
expect TestUpdates == 90
expect TestClock == 1            # 1.5 simulated seconds
expect TestFrameEvents == 90     # each frame's event arrives before its update
expect TestSecondEvents == 1
clock +10
frames 1
expect TestClock == 11
expect TestSecondEvents == 1     # a jump sends no recurring events
link down
frames 30
expect TestFrameEvents == 91     # nothing reaches a lost client
expect TestUpdates == 121
link up "test module"
frames 1
expect TestFrameEvents == 92
kill
frames 5
expect TestUpdates == 122
install
frames 1
expect TestUpdates == 123
)");
  EXPECT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_NE(out.str().find("frames run: 128"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("gauges placed: 3 (alpha, beta, gamma)"), std::string::npos);
  EXPECT_NE(out.str().find("failed expects: 0"), std::string::npos);
}

TEST_F(ProgramTest, FramesPerSecondSetTheClock) {
  auto o = options("frames 29\nexpect TestClock == 0\nframes 1\nexpect TestClock == 1\n");
  o.framesPerSecond = 30;
  o.frames = 30;  // after the scenario
  EXPECT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_NE(out.str().find("frames run: 60 (2.00 simulated seconds)"), std::string::npos)
      << out.str();
}

TEST_F(ProgramTest, AFailedExpectIsReportedAndTheRunGoesOn) {
  auto o = options(
      "frames 3\nexpect TestUpdates < 3\nexpect Unknown == 0\nprint TestUpdates\n"
      "expect TestUpdates ~= 4\n");
  EXPECT_EQ(run(o), simhost::kExitRunFailed);
  EXPECT_NE(err.str().find("s.scenario:2: expect failed: TestUpdates < 3, actual 3"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("s.scenario:5: expect failed: TestUpdates ~= 4, actual 3"),
            std::string::npos);
  EXPECT_NE(err.str().find("s.scenario:3: expect failed: Unknown == 0, \"Unknown\" was never "
                           "registered by the module or the scenario\n"),
            std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("TestUpdates = 3\n"), std::string::npos);
  EXPECT_NE(out.str().find("failed expects: 3"), std::string::npos);
}

TEST_F(ProgramTest, TheTraceHoldsEveryEffectWithItsFrame) {
  auto o = options("set Mark 40\nset mark 40\nsystem SimStart\nframes 1\nevent PARKING_BRAKES 1\n");
  o.trace = folder.path() / "trace.jsonl";
  o.title = "Qev Velloc Mk40 Silver";
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  std::ifstream in(*o.trace);
  std::stringstream trace;
  trace << in.rdbuf();
  const char* expected[] = {
      R"({"frame":0,"kind":"simconnect","function":"SimConnect_Open","client":"test module","result":0,)",
      R"("function":"SimConnect_Text","client":"test module","result":0,"args":[)",
      R"("data":"68656c6c6f00"})",
      R"({"frame":0,"kind":"text","client":"test module","text":"hello"})",
      R"({"frame":0,"kind":"key","event":65538,"value":7})",
      R"({"frame":0,"kind":"variable","name":"Mark","value":40})",
      R"({"frame":1,"kind":"messagebox","caption":"Test module","text":"simulation started"})",
      R"({"frame":1,"kind":"variable","name":"TestUpdates","value":1})",
      R"({"frame":1,"kind":"host_action","event":"PARKING_BRAKES","data":1,"source":"host"})",
      R"({"frame":1,"kind":"simconnect","function":"SimConnect_Close","client":"test module")",
  };
  for (const char* line : expected) EXPECT_NE(trace.str().find(line), std::string::npos) << line;
  // A value set again unchanged is no change, whatever the case of its name.
  EXPECT_EQ(trace.str().find(R"("name":"mark")"), std::string::npos);
  EXPECT_NE(out.str().find("[frame 0] text: hello"), std::string::npos);
  EXPECT_NE(err.str().find("message box \"Test module\": simulation started"), std::string::npos);
}

// The sizes a WAV header holds: the RIFF chunk's, and the data chunk's.
struct WavSizes {
  std::uint32_t riff = 0;
  std::uint32_t data = 0;
  std::uintmax_t file = 0;
};

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

WavSizes wavSizes(const std::filesystem::path& file) {
  const auto bytes = qev_test::readBytes(file).value_or("");
  if (bytes.size() < 44) return {};
  return {le32(bytes, 4), le32(bytes, 40), bytes.size()};
}

TEST_F(ProgramTest, TheWavFileLastsAsLongAsTheFramesRunWithSilenceWhereNothingPlays) {
  // The test module starts no audio engine: every frame is silence. 44100
  // stereo 16-bit frames a second, 4 bytes each.
  struct Case {
    std::uint64_t frames;
    unsigned fps;
    std::uint32_t outputFrames;
  };
  const Case cases[] = {{600, 60, 441000}, {7, 30, 10290}, {1, 60, 735}, {3, 1000, 132}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.frames) + " frames at " + std::to_string(c.fps));
    auto o = options("");
    o.frames = c.frames;
    o.framesPerSecond = c.fps;
    o.wav = folder.path() / "mix.wav";
    ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
    const WavSizes sizes = wavSizes(*o.wav);
    EXPECT_EQ(sizes.data, c.outputFrames * 4);
    EXPECT_EQ(sizes.riff, sizes.data + 36);
    EXPECT_EQ(sizes.file, sizes.data + 44u);
  }
}

// A run that does not start leaves the files it would have written as they
// were, and no temporary file beside them.
TEST_F(ProgramTest, ARunThatDoesNotStartLeavesItsOutputsAsTheyWere) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* module;
    std::vector<std::string> gauges;
  };
  const Case cases[] = {
      {"bad scenario", "frames x\n", TestModule::kPath, {}},
      {"no Linkage", "frames 1\n", TestModule::kNoLinkagePath, {}},
      {"unknown gauge", "frames 1\n", TestModule::kPath, {"delta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = options(c.scenario);
    o.module = c.module;
    o.gauges = c.gauges;
    o.trace = qev_test::writeBytes(folder.path() / "old.jsonl", "old trace\n");
    o.wav = qev_test::writeBytes(folder.path() / "old.wav", "old wav");
    EXPECT_EQ(run(o), simhost::kExitBadInput);
    EXPECT_EQ(qev_test::readBytes(*o.trace), "old trace\n");
    EXPECT_EQ(qev_test::readBytes(*o.wav), "old wav");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "old.jsonl.tmp"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "old.wav.tmp"));
  }
}

TEST_F(ProgramTest, TheDocumentsFolderIsTheRootsUnlessTold) {
  auto o = options("frames 1\n");
  o.documents.reset();
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_EQ(module.documents(), (folder.path() / "Documents").string());
  o.documents = folder.path() / "elsewhere";
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_EQ(module.documents(), (folder.path() / "elsewhere").string());
}

TEST_F(ProgramTest, ExpectAndPrintOnANameNobodyRegisteredSaySoAndRead0) {
  auto o = options("frames 1\nprint Nobody\nexpect NOBODY == 0\nexpect TestUpdates == 1\n");
  o.trace = folder.path() / "trace.jsonl";
  // The expect fails at the end of the run, which never registered the name.
  EXPECT_EQ(run(o), simhost::kExitRunFailed) << err.str();
  EXPECT_NE(err.str().find("s.scenario:2: \"Nobody\" is not registered"), std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("s.scenario:3: \"NOBODY\" is not registered"), std::string::npos);
  // A name the module registered is not reported.
  EXPECT_EQ(err.str().find("TestUpdates"), std::string::npos) << err.str();
  EXPECT_NE(out.str().find("Nobody = 0\n"), std::string::npos);
  const auto trace = qev_test::readBytes(*o.trace).value_or("");
  EXPECT_NE(trace.find(R"({"frame":1,"kind":"expect","name":"NOBODY","op":"==","value":0,)"
                       R"("actual":0,"held":true})"),
            std::string::npos)
      << trace;
}

// An expect on a name nobody registered reads 0, and fails if nobody has
// registered the name by the end of the run; once it has failed against 0,
// that one failure stands. A name registered later leaves the expect as it
// read when it ran.
TEST_F(ProgramTest, AnExpectOnANameNobodyRegisteredByTheEndOfTheRunFails) {
  const std::string never = "\" was never registered by the module or the scenario\n";
  const struct {
    const char* scenario;
    int failed;                       // the expects that failed
    int neverRegistered;              // of them, those failed at the end
    std::vector<std::string> errors;  // fragments of the error stream, in order
  } cases[] = {
      {"expect Nobody == 0\nframes 1\n",
       1,
       1,
       {"s.scenario:1: \"Nobody\" is not registered by the module or the scenario; it reads 0\n",
        "s.scenario:1: expect failed: Nobody == 0, \"Nobody" + never}},
      {"expect Nobody >= 0\nexpect Nobody == 1\nexpect Nobody <= 0\n",
       3,
       2,
       {"s.scenario:2: expect failed: Nobody == 1, actual 0\n",
        "s.scenario:1: expect failed: Nobody >= 0, \"Nobody" + never,
        "s.scenario:3: expect failed: Nobody <= 0, \"Nobody" + never}},
      {"expect Later == 0\nset later 5\n", 0, 0, {"s.scenario:1: \"Later\" is not registered"}},
      {"expect TestUpdates == 0\nframes 1\n",
       0,
       0,
       {"s.scenario:1: \"TestUpdates\" is not registered"}},
      {"expect Later == 1\nset Later 1\n",
       1,
       0,
       {"s.scenario:1: expect failed: Later == 1, actual 0\n"}},
      {"print Nobody\n", 0, 0, {"s.scenario:1: \"Nobody\" is not registered"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    out.str("");
    err.str("");
    EXPECT_EQ(run(options(c.scenario)),
              c.failed == 0 ? simhost::kExitPassed : simhost::kExitRunFailed);
    EXPECT_NE(out.str().find("failed expects: " + std::to_string(c.failed) + "\n"),
              std::string::npos)
        << out.str();
    std::size_t at = 0;
    for (const std::string& fragment : c.errors) {
      at = err.str().find(fragment, at);
      ASSERT_NE(at, std::string::npos) << fragment << " is not in order in\n" << err.str();
    }
    int reported = 0;
    for (auto n = err.str().find(never); n != std::string::npos; n = err.str().find(never, n + 1))
      ++reported;
    EXPECT_EQ(reported, c.neverRegistered) << err.str();
  }
}

// An axis value reaches the client that mapped the axis as the event's data,
// as a joystick reports a position; down sends the value the client mapped
// (0 here) and up nothing, as no up event is mapped.
TEST_F(ProgramTest, AnInputValueMovesAMappedAxis) {
  struct Step {
    const char* line;
    double slider;  // "TestSlider" after it
    double events;  // "TestSliderEvents" after it
  };
  const Step steps[] = {
      {"input \"joystick:0:slider\" -32768", -32768, 1},
      {"input \"Joystick:0:Slider\" 32767", 32767, 2},
      {"input \"joystick:0:slider\" 16000", 16000, 3},
      {"input \"joystick:0:slider\" down", 0, 4},
      {"input \"joystick:0:slider\" 5", 5, 5},
      {"input \"joystick:0:slider\" up", 5, 5},
  };
  std::string scenario = "frames 1\n";
  for (const auto& s : steps) {
    scenario += std::string(s.line) +
                "\nframes 1\nexpect TestSlider == " + std::to_string(static_cast<int>(s.slider)) +
                "\nexpect TestSliderEvents == " + std::to_string(static_cast<int>(s.events)) + "\n";
  }
  EXPECT_EQ(run(options(scenario)), simhost::kExitPassed) << err.str();
  EXPECT_NE(out.str().find("failed expects: 0\n"), std::string::npos) << out.str();
  EXPECT_EQ(err.str().find("reached no one"), std::string::npos) << err.str();
}

// Names nobody knows reach no one; the run goes on, and says so at its end
// for each line whose name nobody knew when it ran nor knows at the end.
TEST_F(ProgramTest, NamesNobodyKnowsAreReportedAndTheRunGoesOn) {
  struct Case {
    const char* line;
    const char* warning;  // a fragment of the warning, or null for none
  };
  const Case cases[] = {
      {"event TOGGLE_MASTER_BATTERY 0", nullptr},  // the module mapped it
      {"event toggle_master_battery 0", nullptr},
      {"event HEADING_BUG_SET 90", nullptr},  // the host carries it out
      {"event THROTLE_SET 1", "no client mapped the event \"THROTLE_SET\""},
      {"simvar \"PLANE ALTITUDE\" \"feet\" 0 1500", nullptr},     // in a data definition
      {"simvar \"general eng rpm\" \"rpm\" 1 2200", nullptr},     // looked up through the panel
      {"simvar \"NAV OBS\" \"degrees\" 1 90", nullptr},           // the host's events use it
      {"simvar \"GEAR HANDLE POSITION\" \"bool\" 1 1", nullptr},  // looked up on a later frame
      {"simvar \"PLANE ALTITUD\" \"feet\" 0 1500",
       "neither the module nor the host read the simulation variable \"PLANE ALTITUD\""},
      {"system simstart", nullptr},
      {"system Bogus", "no client subscribed to the system event \"Bogus\""},
      {"input \"Shift + B\" down", nullptr},
      {"input \"shift+q\" down", "no client mapped the input \"shift+q\""},
  };
  std::string scenario = "frames 1\n";
  for (const auto& c : cases) scenario += std::string(c.line) + "\n";
  // Set once, a misspelt variable is no better known the second time.
  scenario += "simvar \"PLANE ALTITUD\" \"feet\" 0 1600\nframes 1\nexpect TestUpdates == 2\n";
  EXPECT_EQ(run(options(scenario)), simhost::kExitPassed) << err.str();
  int line = 2;
  std::size_t warnings = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string where = "s.scenario:" + std::to_string(line++) + ": ";
    const auto at = err.str().find(where);
    if (c.warning == nullptr) {
      EXPECT_EQ(at, std::string::npos) << err.str();
      continue;
    }
    ++warnings;
    EXPECT_EQ(err.str().find(where + c.warning), at) << err.str();
    EXPECT_NE(err.str().find("; it reached no one\n", at), std::string::npos);
  }
  EXPECT_NE(err.str().find("s.scenario:" + std::to_string(line) + ": neither the module"),
            std::string::npos)
      << err.str();
  std::size_t reported = 0;
  for (auto at = err.str().find("reached no one"); at != std::string::npos;
       at = err.str().find("reached no one", at + 1))
    ++reported;
  EXPECT_EQ(reported, warnings + 1) << err.str();
}

// A name counts as known while a client that knows it is open: the host
// keeps nothing of a client the unload closed, so a line whose name a client
// came to know after it ran is settled before a kill closes that client.
TEST_F(ProgramTest, ANameIsKnownByTheClientsOpenBeforeTheUnloadOrAtTheEnd) {
  const struct {
    const char* scenario;
    bool reported;
  } cases[] = {
      {"input \"shift+g\" down\nframes 2\nkill\n", false},  // mapped on the second frame
      {"input \"shift+g\" down\nframes 1\nkill\n", true},
      {"kill\ninput \"shift+b\" down\n", true},  // the module is unloaded
      {"kill\ninput \"shift+b\" down\ninstall\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    err.str("");
    EXPECT_EQ(run(options(c.scenario)), simhost::kExitPassed) << err.str();
    EXPECT_EQ(err.str().find("; it reached no one\n") != std::string::npos, c.reported)
        << err.str();
  }
}

TEST_F(ProgramTest, AScenarioSetsTheAircraftTitle) {
  auto o = options("frames 1\ntitle \"Qev Velloc Mk40 Silver\"\nframes 1\n");
  o.title = "from the command line";
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_EQ(module.title(), "Qev Velloc Mk40 Silver");
  o.scenario = qev_test::writeBytes(folder.path() / "s.scenario", "frames 1\n");
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_EQ(module.title(), "from the command line");
}

// An output is written where the path leads: through a link to its target,
// and never renamed over anything but a regular file.
TEST_F(ProgramTest, OutputsFollowLinksToTheirTargets) {
  namespace fs = std::filesystem;
  fs::create_directory(folder.path() / "real");
  const auto target = qev_test::writeBytes(folder.path() / "real" / "t.jsonl", "old\n");
  fs::create_symlink("real/t.jsonl", folder.path() / "link.jsonl");
  fs::create_symlink(folder.path() / "real" / "new.wav", folder.path() / "dangling.wav");
  auto o = options("frames 1\n");
  o.trace = folder.path() / "link.jsonl";
  o.wav = folder.path() / "dangling.wav";
  ASSERT_EQ(run(o), simhost::kExitPassed) << err.str();
  EXPECT_TRUE(fs::is_symlink(folder.path() / "link.jsonl"));
  EXPECT_TRUE(fs::is_symlink(folder.path() / "dangling.wav"));
  EXPECT_NE(qev_test::readBytes(target).value_or("").find(R"("kind":"scenario")"),
            std::string::npos);
  EXPECT_EQ(wavSizes(folder.path() / "real" / "new.wav").data, 735u * 4);
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();

  o.trace = folder.path() / "real";
  EXPECT_EQ(run(o), simhost::kExitBadInput);
  EXPECT_NE(err.str().find("cannot write the trace file " + o.trace->string() + ": Is a directory"),
            std::string::npos)
      << err.str();
}

// One file for both outputs would hold neither: refused before anything runs.
TEST_F(ProgramTest, TheTraceAndTheWavFileMustBeTwoFiles) {
  namespace fs = std::filesystem;
  const fs::path dir = folder.path();
  fs::create_directory(dir / "sub");
  qev_test::writeBytes(dir / "old.out", "old");
  fs::create_symlink("old.out", dir / "link.out");
  fs::create_hard_link(dir / "old.out", dir / "hard.out");
  fs::create_directory_symlink(dir / "sub", dir / "subLink");
  struct Case {
    fs::path trace, wav;
    std::string refusal = {};  // empty: "name the same file WAV"
  };
  const Case cases[] = {
      {dir / "old.out", dir / "old.out"},
      {dir / "link.out", dir / "old.out"},
      {dir / "hard.out", dir / "link.out"},
      {dir / "sub" / ".." / "new.out", dir / "new.out"},
      {dir / "subLink" / "new.out", dir / "sub" / "new.out"},
      {"-", "-", "both name standard output"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trace.string() + " and " + c.wav.string());
    auto o = options("frames 1\n");
    o.trace = c.trace;
    o.wav = c.wav;
    out.str("");
    err.str("");
    EXPECT_EQ(run(o), simhost::kExitBadInput);
    const std::string refusal =
        c.refusal.empty() ? "name the same file " + c.wav.string() : c.refusal;
    EXPECT_EQ(err.str(),
              "qev-simhost: --trace and --wav " + refusal + "\nTry 'qev-simhost --help'.\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(qev_test::readBytes(dir / "old.out"), "old");
    EXPECT_FALSE(fs::exists(dir / "new.out"));
    EXPECT_EQ(module.log(), "") << "nothing ran";
  }
  auto o = options("frames 1\n");
  o.trace = dir / "sub" / "new.out";
  o.wav = dir / "new.out";
  EXPECT_EQ(run(o), simhost::kExitPassed) << err.str();
}

TEST_F(ProgramTest, AStopRequestEndsTheRunAtAFrameAndCompletesItsOutputs) {
  auto o = options("frames 5\nexpect TestUpdates == 5\n");
  o.frames = 1000;
  o.wav = folder.path() / "mix.wav";
  o.trace = folder.path() / "trace.jsonl";
  simhost::requestStop(SIGTERM);
  const int status = run(o);
  simhost::requestStop(0);
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_NE(out.str().find("frames run: 0"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("stopped by signal"), std::string::npos);
  EXPECT_EQ(wavSizes(*o.wav).riff, 36u);
  EXPECT_TRUE(std::filesystem::exists(*o.trace));
}

TEST(ProgramOptions, RefusesBadOptions) {
  const std::vector<std::string> cases[] = {
      {"--host", "fs9"}, {"--fps", "0"}, {"--frames", "-1"}, {"--frames", "x"},
      {"--bogus", "1"},  {"--module"},   {"--version=2"},    {"stray"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.front());
    std::string error;
    EXPECT_FALSE(simhost::parseProgramOptions(args, error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  auto options = simhost::parseProgramOptions(
      {"--host", "fsx", "--gauges", "AVS,random", "--fps", "30", "--frames", "10"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->host, "fsx");
  EXPECT_EQ(options->gauges, (std::vector<std::string>{"AVS", "random"}));
  EXPECT_EQ(options->framesPerSecond, 30u);
  EXPECT_EQ(options->frames, 10u);
}

}  // namespace
