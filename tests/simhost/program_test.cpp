// qev-simhost as a whole, on the test module: exit statuses, the clock and
// the recurring events, lost links, expects and the trace.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "simhost/simhost_program.h"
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
  EXPECT_EQ(run(o), simhost::kExitExpectFailed);
  EXPECT_NE(err.str().find("s.scenario:2: expect failed: TestUpdates < 3, actual 3"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("s.scenario:5: expect failed: TestUpdates ~= 4, actual 3"),
            std::string::npos);
  EXPECT_NE(out.str().find("TestUpdates = 3\n"), std::string::npos);
  EXPECT_NE(out.str().find("failed expects: 2"), std::string::npos);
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

TEST(ProgramOptions, RefusesBadOptions) {
  const std::vector<std::string> cases[] = {
      {"--host", "fs9"}, {"--fps", "0"},   {"--frames", "-1"},
      {"--frames", "x"}, {"--bogus", "1"}, {"--module"},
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
