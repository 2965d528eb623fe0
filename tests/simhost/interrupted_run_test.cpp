// qev-simhost stopped by a signal in the middle of a long run: it ends at a
// frame boundary and leaves a complete WAV file of exactly the frames run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

extern char** environ;

namespace {

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Starts qev-simhost with its output going to `log`; the pid, or -1.
pid_t start(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
  std::vector<std::string> args{QEV_SIMHOST_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, QEV_SIMHOST_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

class InterruptedRun : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedRun, EndsAtAFrameWithACompleteWavOfTheFramesRun) {
  const int signal = GetParam();
  qev_test::TempFolder folder;
  const auto wav = folder.path() / "run.wav";
  const auto log = folder.path() / "run.log";
  // Far more frames than run before the signal; at 1000 frames a second
  // each frame is 44.1 output frames, so the length shows a cut at any frame.
  const pid_t pid = start({"--module", SIMHOST_TEST_MODULE, "--root", folder.path().string(),
                           "--fps", "1000", "--frames", "4000000000", "--wav", wav.string()},
                          log);
  ASSERT_GT(pid, 0);
  // Until the run is well under way: its WAV has grown past its header.
  const auto temporary = folder.path() / "run.wav.tmp";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  const auto size = [&] {
    std::error_code missing;
    const auto bytes = std::filesystem::file_size(temporary, missing);
    return missing ? 0 : bytes;
  };
  while (size() < 200000 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(kill(pid, signal), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 128 + signal);

  const std::string output = qev_test::readBytes(log).value_or("");
  const auto at = output.find("frames run: ");
  ASSERT_NE(at, std::string::npos) << output;
  const std::uint64_t frames = std::stoull(output.substr(at + 12));
  EXPECT_GT(frames, 0u);
  EXPECT_NE(output.find("stopped by signal " + std::to_string(signal)), std::string::npos);

  EXPECT_FALSE(std::filesystem::exists(temporary));
  const std::string bytes = qev_test::readBytes(wav).value_or("");
  ASSERT_GE(bytes.size(), 44u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(36, 4), "data");
  const std::uint32_t data = le32(bytes, 40);
  EXPECT_EQ(le32(bytes, 4), data + 36);
  EXPECT_EQ(bytes.size(), data + 44u);
  // 16-bit stereo at 44100 frames a second: the simulated time, frames / fps.
  EXPECT_EQ(data / 4, frames * 44100 / 1000);
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedRun, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           return info.param == SIGINT ? "SIGINT" : "SIGTERM";
                         });

}  // namespace
