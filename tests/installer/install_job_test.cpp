/*
 * Tests whole installer runs through WinMain: it reads the add-on list under the given
 * application-data folder, picks install or uninstall from the command line, backs up the list,
 * writes the edited list and logs each step. Each Run starts from a fresh folder holding an
 * earlier backup and an earlier log, so a test can tell whether a run rewrote either file.
 * Expected logs are rebuilt from the fixed records in step, with the clock and time zone pinned so
 * the text is the same on every run. Tables cover outcomes, exit codes, conversion to CR LF,
 * failed writes and links.
 */
#include "installer/install_job.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <vector>

#include "installer/addon_list_edit.h"
#include "installer/file_writing.h"
#include "installer/install_steps.h"
#include "installer/log_record.h"
#include "installer/text_mode.h"
#include "platform/os/os_control.h"
#include "tests/installer/file_size_limit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using installer_test::FileSizeLimit;
using qev_test::readBytes;
using qev_test::TempFolder;
using qev_test::writeBytes;

const std::string kHead = "<?xml version=\"1.0\"?>\n<SimBase.Document Type=\"Launch\">\n";
const std::string kOther = "\t<Launch.Addon>\n\t\t<Name>Other</Name>\n\t</Launch.Addon>\n";
const std::string kTail = "</SimBase.Document>\n";
const std::string kEntry(kServiceAddonEntry);
// Placed in the log and backup before each run; finding them unchanged afterwards shows the run
// did not write that file.
const std::string kEarlierLog = "earlier log\n";
const std::string kEarlierBackup = "earlier backup\n";

// The installer writes edited lists with CR LF line ends, so every expected edited list goes
// through this.
std::string crlf(const std::string& text) { return writeTextMode(text); }

// Every record the installer logs, its line and its text, written out here
// rather than taken from the program's own constants: logs of every version
// must read alike.
namespace step {
const InstallStep kListLoaded{37, "dll.xml found and loaded\n"};
const InstallStep kBackupFailed{45, "can't write dll.xml.qev, dll.xml left unchanged\n"};
const InstallStep kBackupCreated{48, "backup created\n"};
const InstallStep kAlreadyInstalled{57, "dll already installed, exiting\n"};
const InstallStep kEntryOnlyInComment{
    59, "dll entry is only inside a comment, dll.xml left unchanged\n"};
const InstallStep kNoDocumentEnd{
    62, "no </SimBase.Document> outside comments, dll.xml left unchanged\n"};
// kNoDocumentEnd and kUnclosedEntry share their number and differ only in text, as do the three
// uninstall refusals logged with 88.
const InstallStep kUnclosedEntry{
    62, "a <Launch.Addon> before </SimBase.Document> is not closed, dll.xml left unchanged\n"};
// The two open failures and kInstalled carry no line end, so a log ending with them ends without
// one.
const InstallStep kInstallOpenFailed{68, "can't open dll.xml for writing"};
const InstallStep kInstallWriteFailed{70, "writing dll.xml failed, dll.xml left unchanged\n"};
const InstallStep kInstalled{73, "Done."};
const InstallStep kEntryNotFound{82, "dll entry not found, nothing to uninstall\n"};
const InstallStep kEntryInComment{88, "dll entry is inside a comment, dll.xml left unchanged\n"};
const InstallStep kNoEntryStart{88,
                                "no <Launch.Addon> opens the dll entry, dll.xml left unchanged\n"};
const InstallStep kNoEntryEnd{88,
                              "no </Launch.Addon> closes the dll entry, dll.xml left unchanged\n"};
const InstallStep kUninstallOpenFailed{94, "can't open dll.xml for writing"};
const InstallStep kUninstallWriteFailed{96, "writing dll.xml failed, dll.xml left unchanged\n"};
const InstallStep kUninstalled{100, "dll entry erasxed\n"};
}  // namespace step

class InstallJobTest : public ::testing::Test {
 protected:
  // UTC and a clock fixed at zero keep the logged prefix the same on every run and machine.
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    qev::os::control::setClock([] { return std::int64_t{0}; });
  }
  // Undoes the clock override so later tests do not see it.
  void TearDown() override { qev::os::control::reset(); }

  // A fresh folder with an application-data folder, an earlier backup and an
  // earlier log in it, and the list when it is given.
  struct Run {
    TempFolder folder;
    fs::path appData = folder.path() / "AppData" / "Roaming";
    AddOnListPaths paths = addOnListPaths(appData);
    fs::path logPath = folder.path() / "QevserviceInstaller.exe_debuglog.txt";

    // With nullopt no list file is written, but the backup and log always are, so even a
    // missing-list run starts from earlier files.
    explicit Run(const std::optional<std::string>& list) {
      fs::create_directories(paths.list.parent_path());
      if (list) writeBytes(paths.list, *list);
      writeBytes(paths.backup, kEarlierBackup);
      writeBytes(logPath, kEarlierLog);
    }
    // withAppData false passes no application-data folder at all.
    int start(std::string_view commandLine, bool withAppData = true) {
      DebugLog log(logPath);
      return WinMain(commandLine, withAppData ? std::optional(appData) : std::nullopt, log);
    }
    std::optional<std::string> log() const { return readBytes(logPath); }
  };

  // An empty step list means the run must leave the log alone, so the earlier log is expected;
  // otherwise the log is replaced, not appended to, and holds each step's prefix followed by its
  // message.
  static std::string logOf(const std::vector<InstallStep>& steps) {
    if (steps.empty()) return kEarlierLog;
    std::string text;
    for (const auto& s : steps)
      text += formatLogPrefix(kMainSourceFile, s.line, kMainRoutine) + std::string(s.message);
    return text;
  }
};

TEST_F(InstallJobTest, PathsAreBuiltWithThePlatformSeparator) {
  const AddOnListPaths paths = addOnListPaths("/home/u/AppData");
  EXPECT_EQ(paths.list, fs::path("/home/u/AppData/Microsoft/FSX/dll.xml"));
  EXPECT_EQ(paths.backup, fs::path("/home/u/AppData/Microsoft/FSX/dll.xml.qev"));
}

// An edited list comes back fully CR LF even from LF or mixed input, while a list left alone keeps
// its bytes, so an already installed LF list stays LF. "-u " is not the uninstall switch, so it
// installs. An unclosed service entry counts as installed for install, but uninstall refuses it
// with kExitListUnsound. A missing list fails without any log.
TEST_F(InstallJobTest, AddOnListFixtures) {
  const std::string openEntry = "\t<Launch.Addon>\n\t\t<Name>Qev Service</Name>\n";
  const std::string mixedEntry =
      " \t<Launch.Addon>\n\t  <Name>Qev Service</Name>\n  \t</Launch.Addon>\n";
  const struct {
    const char* name;
    const char* commandLine;
    std::optional<std::string> list;  // none: no dll.xml
    int exitCode;
    std::optional<std::string> listAfter;  // none: as it was
    bool backedUp;                         // the backup holds the list's old bytes
    std::vector<InstallStep> steps;        // none: the earlier log stays
  } cases[] = {
      {"missing list", "", std::nullopt, kExitFailed, std::nullopt, false, {}},
      {"empty list",
       "",
       "",
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kNoDocumentEnd}},
      {"install, CRLF",
       "",
       crlf(kHead + kOther + kTail),
       kExitDone,
       crlf(kHead + kOther + kEntry + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kInstalled}},
      {"install, LF becomes CRLF",
       "",
       kHead + kOther + kTail,
       kExitDone,
       crlf(kHead + kOther + kEntry + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kInstalled}},
      {"install, mixed line ends",
       "",
       crlf(kHead) + kOther + kTail,
       kExitDone,
       crlf(kHead + kOther + kEntry + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kInstalled}},
      {"install, \"-u \" installs",
       "-u ",
       crlf(kHead + kTail),
       kExitDone,
       crlf(kHead + kEntry + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kInstalled}},
      {"install, already installed",
       "",
       crlf(kHead + kEntry + kTail),
       kExitDone,
       std::nullopt,
       false,
       {step::kListLoaded, step::kAlreadyInstalled}},
      {"install, already installed with LF stays LF",
       "",
       kHead + kEntry + kTail,
       kExitDone,
       std::nullopt,
       false,
       {step::kListLoaded, step::kAlreadyInstalled}},
      {"install, entry never closed",
       "",
       crlf(kHead + openEntry + kTail),
       kExitDone,
       std::nullopt,
       false,
       {step::kListLoaded, step::kAlreadyInstalled}},
      {"install, entry only in a comment",
       "",
       crlf(kHead + "<!--\n" + kEntry + "-->\n" + kTail),
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kEntryOnlyInComment}},
      {"install, other entry never closed",
       "",
       crlf(kHead + "\t<Launch.Addon>\n\t\t<Name>Other</Name>\n" + kTail),
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kUnclosedEntry}},
      {"uninstall, CRLF",
       "-u",
       crlf(kHead + kOther + kEntry + kTail),
       kExitDone,
       crlf(kHead + kOther + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kUninstalled}},
      {"uninstall, first of two entries",
       "-u",
       crlf(kHead + kEntry + kOther + kEntry + kTail),
       kExitDone,
       crlf(kHead + kOther + kEntry + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kUninstalled}},
      {"uninstall, mixed indentation, LF",
       "-u",
       kHead + mixedEntry + kOther + kTail,
       kExitDone,
       crlf(kHead + kOther + kTail),
       true,
       {step::kListLoaded, step::kBackupCreated, step::kUninstalled}},
      {"uninstall, not installed",
       "-u",
       crlf(kHead + kOther + kTail),
       kExitDone,
       std::nullopt,
       false,
       {step::kListLoaded, step::kEntryNotFound}},
      {"uninstall, entry never closed",
       "-u",
       crlf(kHead + openEntry + kTail),
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kNoEntryEnd}},
      {"uninstall, no entry start",
       "-u",
       crlf(kHead + "<Name>Qev Service</Name>\n" + kTail),
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kNoEntryStart}},
      {"uninstall, entry in a comment",
       "-u",
       crlf(kHead + "<!--\n" + kEntry + "-->\n" + kTail),
       kExitListUnsound,
       std::nullopt,
       false,
       {step::kListLoaded, step::kEntryInComment}},
  };
  // The backup is compared with the list's bytes from before the run, so it keeps whatever line
  // ends the list had.
  for (const auto& c : cases) {
    Run run(c.list);
    EXPECT_EQ(run.start(c.commandLine), c.exitCode) << c.name;
    EXPECT_EQ(readBytes(run.paths.list), c.listAfter ? c.listAfter : c.list) << c.name;
    EXPECT_EQ(readBytes(run.paths.backup), c.backedUp ? c.list : kEarlierBackup) << c.name;
    EXPECT_EQ(run.log(), logOf(c.steps)) << c.name;
  }
}

// The second install finds the entry and stops before backing up, so the backup still holds the
// original LF text; the uninstall then gives the original back in CR LF.
TEST_F(InstallJobTest, SecondInstallKeepsTheFirstBackup) {
  const std::string original = kHead + kOther + kTail;
  Run run(original);
  EXPECT_EQ(run.start(""), kExitDone);
  EXPECT_EQ(run.start(""), kExitDone);
  EXPECT_EQ(readBytes(run.paths.backup), original);
  EXPECT_EQ(run.log(), logOf({step::kListLoaded, step::kAlreadyInstalled}));
  EXPECT_EQ(run.start("-u"), kExitDone);
  EXPECT_EQ(readBytes(run.paths.list), crlf(original));
}

// Whatever indents the closing root tag, an install and an uninstall give the
// list back as it was; only LF line ends come back as CR LF.
TEST_F(InstallJobTest, InstallThenUninstallGivesTheListBack) {
  const struct {
    const char* name;
    std::string list;
  } cases[] = {
      {"not indented", kHead + kOther + kTail},
      {"blanks", kHead + kOther + "    " + kTail},
      {"a TAB", kHead + kOther + "\t" + kTail},
      {"blanks and TABs, CRLF", crlf(kHead + kOther + " \t " + kTail)},
      {"TAB, no line end after the tag", crlf(kHead + kOther) + "\t</SimBase.Document>"},
  };
  for (const auto& c : cases) {
    Run run(c.list);
    ASSERT_EQ(run.start(""), kExitDone) << c.name;
    // crlf(readTextMode(...)) turns each input, whatever its line ends, into the CR LF form the
    // installer writes.
    ASSERT_NE(readBytes(run.paths.list), crlf(readTextMode(c.list))) << c.name;
    ASSERT_EQ(run.start("-u"), kExitDone) << c.name;
    EXPECT_EQ(readBytes(run.paths.list), crlf(readTextMode(c.list))) << c.name;
  }
}

// Each row makes one step fail and expects kExitFailed with the list unchanged; a missing
// application-data folder or a folder in the list's place fails before anything is logged.
TEST_F(InstallJobTest, FailedWritesAreLoggedAndLeaveTheListAlone) {
  const std::string list = crlf(kHead + kOther + kEntry + kTail);
  // Larger than the log, so a size limit between the two lists stops only
  // the list's write.
  const std::string bigList =
      crlf(kHead + "\t<Descr>" + std::string(1000, 'd') + "</Descr>\n" + kTail);
  // Its LF line ends come back as CR LF: the list grows by more than the entry
  // it loses, so the same kind of limit stops only the uninstall's write.
  const std::string growingList = kHead + std::string(1000, '\n') + kEntry + kTail;
  const struct {
    const char* name;
    const char* commandLine;
    std::string list;
    std::function<void(const AddOnListPaths&)> arrange;
    // The cap is the list's size plus 100, so the backup, a copy of the same bytes, fits but the
    // edited list does not. For bigList the install adds the 224-byte CR LF entry. For
    // growingList, 1010 LFs less the entry's 7 each gain a CR, so the uninstall writes 1003 - 217
    // = 786 bytes more than it read.
    rlim_t sizeLimit;  // 0: none
    bool withAppData;
    std::optional<std::string> backup;  // none: a folder
    std::vector<InstallStep> steps;
  } cases[] = {
      {"no application data folder", "", list, [](auto&) {}, 0, false, kEarlierBackup, {}},
      {"list is a folder",
       "",
       list,
       [](const AddOnListPaths& p) {
         // A folder where the list belongs: the run fails before logging, so the earlier log and
         // backup stay.
         fs::remove(p.list);
         fs::create_directory(p.list);
       },
       0,
       true,
       kEarlierBackup,
       {}},
      {"backup is a folder",
       "-u",
       list,
       [](const AddOnListPaths& p) {
         // A folder where the backup belongs makes the backup fail, so the list is never written.
         fs::remove(p.backup);
         fs::create_directory(p.backup);
       },
       0,
       true,
       std::nullopt,
       {step::kListLoaded, step::kBackupFailed}},
      {"install, list cannot be opened",
       "",
       kHead + kTail,
       [](const AddOnListPaths& p) { fs::create_directory(temporaryFileFor(p.list)); },
       0,
       true,
       kHead + kTail,
       {step::kListLoaded, step::kBackupCreated, step::kInstallOpenFailed}},
      {"uninstall, list cannot be opened",
       "-u",
       list,
       [](const AddOnListPaths& p) { fs::create_directory(temporaryFileFor(p.list)); },
       0,
       true,
       list,
       {step::kListLoaded, step::kBackupCreated, step::kUninstallOpenFailed}},
      {"install, list is read-only",
       "",
       kHead + kTail,
       [](const AddOnListPaths& p) { fs::permissions(p.list, fs::perms::owner_read); },
       0,
       true,
       kHead + kTail,
       {step::kListLoaded, step::kBackupCreated, step::kInstallOpenFailed}},
      {"uninstall, list is read-only",
       "-u",
       list,
       [](const AddOnListPaths& p) {
         // Owner and group may read but no one may write, so opening the list for writing is
         // refused after the backup is made.
         fs::permissions(p.list, fs::perms::owner_read | fs::perms::group_read);
       },
       0,
       true,
       list,
       {step::kListLoaded, step::kBackupCreated, step::kUninstallOpenFailed}},
      {"install, list write stops part-way",
       "",
       bigList,
       [](auto&) {},
       bigList.size() + 100,
       true,
       bigList,
       {step::kListLoaded, step::kBackupCreated, step::kInstallWriteFailed}},
      {"uninstall, list write stops part-way",
       "-u",
       growingList,
       [](auto&) {},
       growingList.size() + 100,
       true,
       growingList,
       {step::kListLoaded, step::kBackupCreated, step::kUninstallWriteFailed}},
  };
  for (const auto& c : cases) {
    Run run(c.list);
    c.arrange(run.paths);
    int exitCode;
    {
      // The cap covers only this run and is lifted before the files are read back.
      std::optional<FileSizeLimit> limit;
      if (c.sizeLimit != 0) limit.emplace(c.sizeLimit);
      exitCode = run.start(c.commandLine, c.withAppData);
    }
    EXPECT_EQ(exitCode, kExitFailed) << c.name;
    // Skipped when the list is a folder, whose bytes cannot be compared.
    if (fs::is_regular_file(run.paths.list)) {
      EXPECT_EQ(readBytes(run.paths.list), c.list) << c.name;
    }
    if (c.backup) {
      EXPECT_EQ(readBytes(run.paths.backup), c.backup) << c.name;
    } else {
      EXPECT_TRUE(fs::is_directory(run.paths.backup)) << c.name;
    }
    EXPECT_EQ(run.log(), logOf(c.steps)) << c.name;
  }
}

// The list's path is a link to a file elsewhere; install and uninstall both edit that file and
// leave the link a link.
TEST_F(InstallJobTest, ListReachedThroughALinkIsEditedWhereTheLinkPoints) {
  Run run(std::nullopt);
  const fs::path real = run.folder.path() / "real-dll.xml";
  const std::string original = kHead + kOther + kTail;
  writeBytes(real, original);
  fs::create_symlink(real, run.paths.list);

  EXPECT_EQ(run.start(""), kExitDone);
  EXPECT_TRUE(fs::is_symlink(run.paths.list));
  EXPECT_EQ(readBytes(real), crlf(kHead + kOther + kEntry + kTail));
  EXPECT_EQ(run.start("-u"), kExitDone);
  EXPECT_TRUE(fs::is_symlink(run.paths.list));
  EXPECT_EQ(readBytes(real), crlf(original));
}

// An entry only inside a comment blocks install with kExitListUnsound. Once a live copy follows,
// install sees it as present, and uninstall removes the live copy while the commented one stays,
// so a second uninstall finds only the comment and refuses.
TEST_F(InstallJobTest, LiveEntryAfterACommentedOutCopyCanBeRemoved) {
  const std::string commented = "<!--\n" + kEntry + "-->\n";
  Run run(kHead + commented + kOther + kTail);
  EXPECT_EQ(run.start(""), kExitListUnsound);  // only the commented copy: left alone
  writeBytes(run.paths.list, kHead + commented + kOther + kEntry + kTail);
  EXPECT_EQ(run.start(""), kExitDone);  // already installed
  EXPECT_EQ(run.start("-u"), kExitDone);
  EXPECT_EQ(readBytes(run.paths.list), crlf(kHead + commented + kOther + kTail));
  EXPECT_EQ(run.start("-u"), kExitListUnsound);  // what is left is the commented copy
}

}  // namespace
