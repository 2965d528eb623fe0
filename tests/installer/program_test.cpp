// Runs the built QevserviceInstaller in a temporary folder with APPDATA set.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "installer/addon_list_edit.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qev_test::readBytes;
using qev_test::TempFolder;
using qev_test::writeBytes;

// Starts the program with APPDATA set to appData (unset when empty) and the
// given arguments; returns its exit status.
int runProgram(const fs::path& program, const std::string& appData,
               const std::vector<std::string>& arguments) {
  // A nullopt value unsets APPDATA for the child instead of setting it to an empty string.
  std::optional<std::string> value;
  if (!appData.empty()) value = appData;
  return qev_test::runProgram(program, arguments, {{"APPDATA", value}}).status;
}

// The log with every ctime text ("Thu Jan  1 00:00:00 1970") that follows
// the routine's name replaced by "TIME"; a text of another shape stays.
std::string withTimesMasked(std::string log) {
  const std::string before = "[WinMain         ], [";
  // A matches a letter, 9 a digit, and _ a space or digit, so a single-digit day such as "Jan  1"
  // matches as well as "Nov 14".
  const std::string shape = "AAA AAA _9 99:99:99 9999";
  // The search resumes one character past each match, so every record of the log is checked.
  for (std::size_t at = log.find(before); at != std::string::npos; at = log.find(before, at + 1)) {
    const std::size_t time = at + before.size();
    // A later match would start even further on, so none of the remaining ones could hold a full
    // time.
    if (log.size() < time + shape.size()) break;
    bool matches = true;
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(log[time + i]);
      switch (shape[i]) {
        case 'A': matches = matches && std::isalpha(c); break;
        case '9': matches = matches && std::isdigit(c); break;
        case '_': matches = matches && (c == ' ' || std::isdigit(c)); break;
        default: matches = matches && c == static_cast<unsigned char>(shape[i]);
      }
    }
    // The log shrinks by the replaced length minus four, but the search position stays valid
    // because the replacement starts after it.
    if (matches) log.replace(time, shape.size(), "TIME");
  }
  return log;
}

// line must already be zero-padded to five digits, as formatLogPrefix writes it.
std::string record(const char* line, const char* message) {
  return std::string("QevserviceInstaller.cpp(") + line + "): , [WinMain         ], [TIME], " +
         message;
}

TEST(ProgramTest, InstallsAndUninstallsInATemporaryAppData) {
  TempFolder folder;
  const fs::path program = folder.path() / "QevserviceInstaller";
  // The log is named after the program's full path plus "_debuglog.txt", so running a copy here
  // puts it at `log` inside the temporary folder.
  fs::copy_file(QEV_INSTALLER_PROGRAM, program);
  const fs::path appData = folder.path() / "AppData";
  const fs::path list = appData / "Microsoft" / "FSX" / "dll.xml";
  const fs::path backup = appData / "Microsoft" / "FSX" / "dll.xml.qev";
  const fs::path log = folder.path() / "QevserviceInstaller_debuglog.txt";
  const std::string original =
      "<?xml version=\"1.0\"?>\r\n<SimBase.Document Type=\"Launch\">\r\n"
      "\t<Launch.Addon>\r\n\t\t<Name>Other</Name>\r\n\t</Launch.Addon>\r\n</SimBase.Document>\r\n";
  writeBytes(list, original);

  ASSERT_EQ(runProgram(program, appData.string(), {}), 0);
  const std::optional<std::string> installed = readBytes(list);
  ASSERT_TRUE(installed);
  EXPECT_NE(installed->find("\t<Launch.Addon>\r\n\t\t<Name>Qev Service</Name>\r\n"),
            std::string::npos);
  EXPECT_EQ(installed->size(), original.size() + kServiceAddonEntry.size() + 7);
  // Installing first copies the untouched list to the ".qev" backup.
  EXPECT_EQ(readBytes(backup), original);
  EXPECT_EQ(withTimesMasked(*readBytes(log)), record("00037", "dll.xml found and loaded\n") +
                                                  record("00048", "backup created\n") +
                                                  record("00073", "Done."));

  // The "-u" argument makes the same program uninstall.
  ASSERT_EQ(runProgram(program, appData.string(), {"-u"}), 0);
  EXPECT_EQ(readBytes(list), original);
  // Uninstalling backs up the list it is about to edit, which is now the installed one.
  EXPECT_EQ(readBytes(backup), installed);
  // The first record of each run empties the log, so only this run's records remain.
  EXPECT_EQ(withTimesMasked(*readBytes(log)), record("00037", "dll.xml found and loaded\n") +
                                                  record("00048", "backup created\n") +
                                                  record("00100", "dll entry erasxed\n"));

  // Without APPDATA nothing is found: exit status -1, the log stays.
  const std::optional<std::string> lastLog = readBytes(log);
  // An exit status keeps only its low 8 bits, so -1 reads as 255.
  EXPECT_EQ(runProgram(program, "", {}), 255);
  // No record was written, so the log was never opened or emptied.
  EXPECT_EQ(readBytes(log), lastLog);
  EXPECT_EQ(readBytes(list), original);
}

}  // namespace
