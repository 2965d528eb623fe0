// Crash testing for the file calls: an action is run in a child process that
// ends at its Nth file-changing call, as a crash or a power cut would end it,
// for N = 1, 2, ... until the action completes before reaching N. The parent
// looks at what each ended run left behind.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "platform/os/file_system_control.h"
#include "tests/support/file_bytes.h"

namespace qev_test {

// The child's exit status when the action completed without reaching N.
inline constexpr int kCompletedBeforeTheKill = 3;

// Returns the number of kill points: the file-changing calls of the action.
inline int forEachKillPoint(const std::function<void()>& prepare,
                            const std::function<void()>& action,
                            const std::function<void(int killedAt)>& inspect) {
  for (int n = 1;; ++n) {
    prepare();
    const pid_t child = fork();
    if (child == 0) {
      qev::os::control::setFileFault(n, qev::os::control::FileFaultAction::Exit);
      action();
      _exit(kCompletedBeforeTheKill);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    if (!WIFEXITED(status)) {
      ADD_FAILURE() << "the run killed at call " << n << " ended abnormally";
      return n;
    }
    if (WEXITSTATUS(status) == kCompletedBeforeTheKill) return n - 1;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "killed at call " << n;
    inspect(n);
    if (testing::Test::HasFatalFailure() || n > 1000) return n;
  }
}

// Every regular file under `folder`, by path, with its bytes.
inline std::map<std::filesystem::path, std::string> filesUnder(
    const std::filesystem::path& folder) {
  std::map<std::filesystem::path, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path()] = readBytes(entry.path()).value_or("");
  }
  return files;
}

// Puts `folder` back to exactly `files` (and the folders they are in).
inline void restoreFiles(const std::filesystem::path& folder,
                         const std::map<std::filesystem::path, std::string>& files) {
  std::filesystem::remove_all(folder);
  for (const auto& [path, bytes] : files) {
    std::filesystem::create_directories(path.parent_path());
    writeBytes(path, bytes);
  }
}

}  // namespace qev_test
