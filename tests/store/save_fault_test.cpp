// A save ended or failed at each of its file calls: every state file is
// either what it was or what the save meant it to be, never torn, and the
// next load takes one of the two.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

#include "platform/os/file_system_control.h"
#include "platform/os/file_trace.h"
#include "tests/store/store_fixture.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/kill_points.h"

namespace {

using Files = std::map<std::filesystem::path, std::string>;

class SaveFaultTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    setAircraft(1, 11);  // Corrin, CorrinALog.dat
    // Two runs before: a log, its first backup, the radio file and the
    // global settings are there when the run under test starts.
    for (double hours : {1.0, 2.0}) {
      host.set("SoundEffects", hours / 10);
      simulatorRun(hours);
    }
    before = qev_test::filesUnder(documents());
    simulatorRun(3);
    after = qev_test::filesUnder(documents());
    qev_test::restoreFiles(documents(), before);
  }

  std::filesystem::path log() const { return familyFolder("Corrin") / "CorrinALog.dat"; }
  std::filesystem::path globalSettings() const { return documents() / "Qev" / "FSXOstrane.dat"; }

  // The run under test: the load (which moves the backups on), then the
  // saves at the unload, with the log and the global settings changed.
  void simulatorRun(double hours) {
    resetStore();
    installAndLoad();
    host.set("EngineHours1", hours);
    host.set("SoundEffects", hours / 10);
    store().kill();
  }

  // Each file is whole: what it was, what the run writes, or (for a backup,
  // which moves one place on) a generation of the log that was there.
  void expectEveryFileWhole(const std::string& when) {
    std::set<std::string> logGenerations;
    for (const Files* files : {&before, &after}) {
      for (const auto& [path, bytes] : *files) {
        if (path.string().find("CorrinALog.dat") != std::string::npos) logGenerations.insert(bytes);
      }
    }
    for (const auto& [path, bytes] : qev_test::filesUnder(documents())) {
      const auto old = before.find(path);
      const auto meant = after.find(path);
      const bool isOld = old != before.end() && old->second == bytes;
      const bool isNew = meant != after.end() && meant->second == bytes;
      const bool isBackup = path.extension().string().starts_with(".bak");
      if (isOld || isNew || (isBackup && logGenerations.contains(bytes))) continue;
      // A temporary file the run left behind is never taken for a state file.
      const bool stray = old == before.end() && meant == after.end();
      EXPECT_TRUE(stray) << when << ": " << path << " is torn";
    }
    for (const auto& path : {log(), globalSettings()}) {
      EXPECT_TRUE(std::filesystem::exists(path)) << when << ": " << path << " is lost";
    }
  }

  // The next load reads the old log or the new one.
  void expectTheNextLoadToFindAWholeLog(const std::string& when) {
    host.set("EngineHours1", -1);
    resetStore();
    installAndLoad();
    const double hours = host.get("EngineHours1");
    EXPECT_TRUE(hours == 2 || hours == 3) << when << ": the next load read " << hours;
    resetStore();
  }

  Files before;
  Files after;
};

TEST_F(SaveFaultTest, RunKilledAtEveryFileCallLeavesEachFileOldOrNew) {
  const int killPoints = qev_test::forEachKillPoint(
      [&] {
        restartSaveQueue();
        qev_test::restoreFiles(documents(), before);
      },
      [&] { simulatorRun(3); },
      [&](int killedAt) {
        const std::string when = "killed at call " + std::to_string(killedAt);
        expectEveryFileWhole(when);
        expectTheNextLoadToFindAWholeLog(when);
      });
  // The rotation's copy and five moves, and three file writes, each several calls.
  EXPECT_GT(killPoints, 20);
}

// A full disk or a failing disk at any one call: every file stays whole, and
// a file that did not get its new content is reported as a failed write,
// never as written.
TEST_F(SaveFaultTest, FullOrFailingDiskAtEveryFileCallIsReported) {
  for (const int error : {ENOSPC, EIO}) {
    for (std::uint64_t n = 1;; ++n) {
      qev_test::restoreFiles(documents(), before);
      std::map<std::filesystem::path, std::vector<std::string>> events;
      qev::os::control::setFileEventObserver([&](const qev::os::FileEvent& event) {
        events[event.path].push_back(qev::os::fileActionName(event.action));
      });
      qev::os::control::setFileFault(n, qev::os::control::FileFaultAction::Fail, error);
      simulatorRun(3);
      const bool reached = qev::os::control::fileChangingCalls() >= n;
      qev::os::control::clearFileFaults();
      qev::os::control::setFileEventObserver(nullptr);
      if (!reached) break;
      const std::string when =
          std::string(error == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n);
      expectEveryFileWhole(when);
      for (const auto& path : {log(), globalSettings()}) {
        const bool isNew = qev_test::readBytes(path) == after[path];
        const auto& reported = events[path];
        const bool written =
            std::find(reported.begin(), reported.end(), "written") != reported.end();
        const bool failed =
            std::find(reported.begin(), reported.end(), "write failed") != reported.end();
        EXPECT_EQ(written, isNew) << when << ": " << path;
        EXPECT_EQ(failed, !isNew) << when << ": " << path;
      }
      expectTheNextLoadToFindAWholeLog(when);
    }
  }
}

// The saves at the unload run out of memory at each allocation in turn, on
// the frame or on the save queue's thread: every file stays whole, a file
// that did not get its new content is reported as a failed write, and the
// saves after the failed one still run. Nothing escapes the unload.
TEST_F(SaveFaultTest, SaveThatCannotAllocateIsAFailedWriteAndKeepsTheFile) {
  const std::filesystem::path radio = log().string() + ".f";
  simconnect_host::keepHistory(false);
  for (const bool onSaveQueue : {false, true}) {
    for (std::size_t nth = 1;; ++nth) {
      const std::string when =
          std::string(onSaveQueue ? "save queue" : "frame") + ", allocation " + std::to_string(nth);
      qev_test::restoreFiles(documents(), before);
      resetStore();
      installAndLoad();
      host.set("EngineHours1", 3);
      host.set("SoundEffects", 0.3);
      std::map<std::filesystem::path, std::vector<std::string>> events;
      qev::os::control::setFileEventObserver([&](const qev::os::FileEvent& event) {
        events[event.path].push_back(qev::os::fileActionName(event.action));
      });
      const auto arm = [nth] { qev_test::failAllocationOnThisThread(nth); };
      bool reached = false;
      const auto disarm = [&reached] {
        reached = qev_test::allocationFailureReached();
        qev_test::failAllocationOnThisThread(0);
      };
      if (onSaveQueue) {
        saves().post(arm);
        EXPECT_NO_THROW(store().kill()) << when;
        saves().post(disarm);
        saves().waitUntilIdle();
      } else {
        arm();
        EXPECT_NO_THROW(store().kill()) << when;
        disarm();
      }
      qev::os::control::setFileEventObserver(nullptr);
      if (!reached) break;
      expectEveryFileWhole(when);
      for (const auto& path : {log(), globalSettings(), radio}) {
        const auto& reported = events[path];
        const bool failed =
            std::find(reported.begin(), reported.end(), "write failed") != reported.end();
        EXPECT_EQ(qev_test::readBytes(path), failed ? before[path] : after[path])
            << when << ": " << path;
      }
      expectTheNextLoadToFindAWholeLog(when);
    }
  }
}

// The crash runs fork the module with its script interpreter made, whose
// budget's watchdog thread stays behind in the parent: the child's calls and
// its interpreter's end must not wait for that thread.
TEST_F(SaveFaultTest, ForkedChildNeverWaitsForItsParentsWatchdog) {
  runScript("function twice(x) return 2 * x end");
  const double one = 1;
  double result = 0;
  const auto callTwice = [&] {
    return scripts.callNumbers(scripts.state(), "twice", 1, &one, 1, &result);
  };
  ASSERT_EQ(callTwice(), 2);
  const pid_t child = fork();
  if (child == 0) {
    const bool called = callTwice() == 2;
    scripts.~ScriptInterpreter();
    new (&scripts) ScriptInterpreter(engine);
    _exit(called ? 0 : 1);
  }
  int status = 0;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > giveUp) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      FAIL() << "the forked child hangs";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
