/*
 * Tests the installer's log records and where they go. formatLogPrefix joins the base name of the
 * source file, a zero-padded line number, the routine name and a ctime-style time taken from the
 * controllable clock. LogRecord writes that prefix and then its message through a DebugLog. The
 * DebugLog opens and empties its file only when the first record comes, and it writes to standard
 * output when the file cannot be opened. The fixture fixes the zone and the clock so that the
 * expected texts stay constant.
 */
#include "installer/log_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <limits>

#include "platform/os/os_control.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace {

using qev_test::readBytes;
using qev_test::TempFolder;
using qev_test::writeBytes;

class LogRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // tzset must follow setenv so that local time conversion sees the new zone; with UTC and clock
    // 0 every prefix reads "Thu Jan  1 00:00:00 1970".
    setenv("TZ", "UTC", 1);
    tzset();
    setClockTo(0);
  }
  // Restores the real clock and host values so that no test inherits the fixed time.
  void TearDown() override { qev::os::control::reset(); }
  // The lambda captures seconds by value, so each call returns the same instant until the next
  // setClockTo.
  static void setClockTo(std::int64_t seconds) {
    qev::os::control::setClock([seconds] { return seconds; });
  }
  TempFolder folder;
};

// The time is the local time: the zones are POSIX rules, which need no
// zone database ("XYZ-05:30" is five and a half hours east of UTC).
TEST_F(LogRecordTest, TimestampIsLocalCtimeWithBracketForNewline) {
  // Each expected text ends in "]" in place of ctime's newline. Under "XYZ-05:30", 1700000000
  // moves from 22:13:20 UTC to 03:43:20 on the next day. Under "ABC+10", 0 falls back ten hours to
  // 14:00 on the previous day.
  const struct {
    const char* zone;
    std::int64_t seconds;
    const char* text;
  } cases[] = {
      {"UTC", 0, "Thu Jan  1 00:00:00 1970]"},
      {"UTC", 1700000000, "Tue Nov 14 22:13:20 2023]"},
      {"UTC", -86400, "Wed Dec 31 00:00:00 1969]"},
      {"XYZ-05:30", 0, "Thu Jan  1 05:30:00 1970]"},
      {"XYZ-05:30", 1700000000, "Wed Nov 15 03:43:20 2023]"},
      {"ABC+10", 0, "Wed Dec 31 14:00:00 1969]"},
      // Beyond what the calendar can show: no text rather than a bad one.
      {"UTC", std::numeric_limits<std::int64_t>::max(), ""},
  };
  for (const auto& c : cases) {
    setenv("TZ", c.zone, 1);
    tzset();
    setClockTo(c.seconds);
    EXPECT_EQ(logTimestamp(), c.text) << c.zone << " " << c.seconds;
  }
}

TEST_F(LogRecordTest, PrefixPadsNamesAndZeroPadsTheLine) {
  const struct {
    const char* source;
    int line;
    const char* routine;
    const char* prefix;
  } cases[] = {
      {"QevserviceInstaller.cpp", 37, "WinMain",
       "QevserviceInstaller.cpp(00037): , [WinMain         ], [Thu Jan  1 00:00:00 1970], "},
      {".\\QevserviceInstaller.cpp", 100, "WinMain",
       "QevserviceInstaller.cpp(00100): , [WinMain         ], [Thu Jan  1 00:00:00 1970], "},
      {"src/a.cpp", 123456, "f",
       "a.cpp          (123456): , [f               ], [Thu Jan  1 00:00:00 1970], "},
      {"b.cpp", 0, "AVeryLongRoutineName",
       "b.cpp          (00000): , [AVeryLongRoutineName], [Thu Jan  1 00:00:00 1970], "},
  };
  // The file name loses its directory whether the separator is "/" or "\\" and is padded to 15
  // characters, so "a.cpp" gets 10 spaces. The line is zero-padded to five digits, but 123456
  // keeps all six. The routine is padded to 16, and a longer name is not cut.
  for (const auto& c : cases) {
    EXPECT_EQ(formatLogPrefix(c.source, c.line, c.routine), c.prefix) << c.source;
  }
  // With an empty timestamp the prefix keeps its opening "[" but has no closing bracket, since the
  // "]" comes from the timestamp text.
  setClockTo(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(formatLogPrefix("a.cpp", 1, "WinMain"),
            "a.cpp          (00001): , [WinMain         ], [, ");
}

TEST_F(LogRecordTest, RecordsAppendPrefixAndMessageAsTheyAre) {
  const auto path = folder.path() / "prog_debuglog.txt";
  DebugLog log(path);
  // LogRecord supplies the main source file and routine itself. It adds no newline, so "Done."
  // ends the file.
  LogRecord(log, 37).writeMessage("dll.xml found and loaded\n");
  LogRecord(log, 73).writeMessage("Done.");
  EXPECT_EQ(readBytes(path),
            "QevserviceInstaller.cpp(00037): , [WinMain         ], [Thu Jan  1 00:00:00 1970], "
            "dll.xml found and loaded\n"
            "QevserviceInstaller.cpp(00073): , [WinMain         ], [Thu Jan  1 00:00:00 1970], "
            "Done.");
}

TEST_F(LogRecordTest, LogFileIsOpenedAndEmptiedByTheFirstRecord) {
  const auto path = folder.path() / "prog_debuglog.txt";
  writeBytes(path, "earlier run\n");
  DebugLog log(path);
  // Constructing the DebugLog leaves an earlier run's file as it was.
  EXPECT_EQ(readBytes(path), "earlier run\n");
  LogRecord(log, 48).writeMessage("backup created\n");
  EXPECT_EQ(readBytes(path),
            formatLogPrefix(kMainSourceFile, 48, kMainRoutine) + "backup created\n");
}

TEST_F(LogRecordTest, UnwritableLogSendsRecordsToStandardOutput) {
  // The missing folder makes the file impossible to open, and no file is created for it.
  DebugLog log(folder.path() / "missing-folder" / "prog_debuglog.txt");
  testing::internal::CaptureStdout();
  LogRecord(log, 82).writeMessage("dll entry not found, nothing to uninstall\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            formatLogPrefix(kMainSourceFile, 82, kMainRoutine) +
                "dll entry not found, nothing to uninstall\n");
  EXPECT_FALSE(std::filesystem::exists(log.fileName()));
}

TEST_F(LogRecordTest, LogIsNamedAfterTheWholeProgramPath) {
  qev::os::control::setHostExecutable("/opt/qev/QevserviceInstaller.exe", std::nullopt);
  // The suffix is appended to the full path, so ".exe" stays in the name.
  EXPECT_EQ(debugLogFileName(), "/opt/qev/QevserviceInstaller.exe_debuglog.txt");
  EXPECT_EQ(debugLog().fileName(), debugLogFileName());
}

}  // namespace
