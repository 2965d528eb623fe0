// An install or uninstall ended or failed at each of its file calls: the list
// and its backup are each whole, the old or the new bytes, and a run that did
// not change the list says so in its exit status.
#include <gtest/gtest.h>

#include <cerrno>

#include "installer/addon_list_edit.h"
#include "installer/install_job.h"
#include "installer/text_mode.h"
#include "platform/os/file_system_control.h"
#include "tests/support/kill_points.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kList = writeTextMode(
    "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\">\n"
    "\t<Launch.Addon>\n\t\t<Name>Other</Name>\n\t</Launch.Addon>\n"
    "  </SimBase.Document>\n");
const std::string kEarlierBackup = "earlier backup\n";

struct EditRun {
  const char* name;
  const char* commandLine;
  std::string list;
};

class EditFaultTest : public ::testing::TestWithParam<EditRun> {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(paths.list.parent_path());
    qev_test::writeBytes(paths.list, GetParam().list);
    qev_test::writeBytes(paths.backup, kEarlierBackup);
    before = qev_test::filesUnder(appData);
    ASSERT_EQ(start(), kExitDone);
    after = qev_test::filesUnder(appData);
    ASSERT_NE(after[paths.list], before[paths.list]);
    qev_test::restoreFiles(appData, before);
  }

  int start() {
    DebugLog log(folder.path() / "debuglog.txt");
    return WinMain(GetParam().commandLine, appData, log);
  }

  // The list and the backup each hold their old or their new bytes.
  void expectBothWhole(const std::string& when) {
    for (const auto& path : {paths.list, paths.backup}) {
      const auto bytes = qev_test::readBytes(path);
      EXPECT_TRUE(bytes == before[path] || bytes == after[path]) << when << ": " << path;
    }
    // The list is never changed without a backup of its old bytes.
    if (qev_test::readBytes(paths.list) == after[paths.list]) {
      EXPECT_EQ(qev_test::readBytes(paths.backup), before[paths.list]) << when;
    }
  }

  qev_test::TempFolder folder;
  std::filesystem::path appData = folder.path() / "AppData";
  AddOnListPaths paths = addOnListPaths(appData);
  std::map<std::filesystem::path, std::string> before;
  std::map<std::filesystem::path, std::string> after;
};

TEST_P(EditFaultTest, KilledAtEveryFileCallLeavesBothFilesWhole) {
  const int killPoints = qev_test::forEachKillPoint(
      [&] { qev_test::restoreFiles(appData, before); }, [&] { start(); },
      [&](int killedAt) { expectBothWhole("killed at call " + std::to_string(killedAt)); });
  EXPECT_GT(killPoints, 8);  // two files, each removed, made, written, synced, closed, renamed
}

TEST_P(EditFaultTest, FullOrFailingDiskAtEveryFileCallIsReported) {
  for (const int error : {ENOSPC, EIO}) {
    for (std::uint64_t n = 1;; ++n) {
      qev_test::restoreFiles(appData, before);
      qev::os::control::setFileFault(n, qev::os::control::FileFaultAction::Fail, error);
      const int exitCode = start();
      const bool reached = qev::os::control::fileChangingCalls() >= n;
      qev::os::control::clearFileFaults();
      if (!reached) break;
      const std::string when =
          std::string(error == EIO ? "EIO" : "ENOSPC") + " at call " + std::to_string(n);
      expectBothWhole(when);
      const bool changed = qev_test::readBytes(paths.list) == after[paths.list];
      EXPECT_EQ(exitCode, changed ? kExitDone : kExitFailed) << when;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(InstallAndUninstall, EditFaultTest,
                         ::testing::Values(EditRun{"install", "", kList},
                                           EditRun{"uninstall", "-u",
                                                   installServiceEntry(readTextMode(kList)).list}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
