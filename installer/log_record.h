// One record of the installer's debug log: a prefix naming the source file,
// line, routine and time, then a fixed message, then a flush so that the
// record is on disk even if the program stops right after it.
#pragma once

#include <string>
#include <string_view>

#include "installer/debug_log.h"

// Every record names the program's main routine in its main source file.
inline constexpr std::string_view kMainSourceFile = "QevserviceInstaller.cpp";
inline constexpr std::string_view kMainRoutine = "WinMain";

class LogRecord {
 public:
  // Writes the prefix at once.
  LogRecord(DebugLog& log, int line);

  // Writes the message as it is (messages carry their own line ends, some
  // none at all) and flushes. A failed write or flush only marks the stream.
  void writeMessage(std::string_view message);

 private:
  void writePrefix();

  DebugLog& log_;
  int line_;
};

// The prefix "%-15s(%5.5i): , [%-16s], [%s, " of the source file's name
// (without its folder), the line, the routine and logTimestamp().
std::string formatLogPrefix(std::string_view sourcePath, int line, std::string_view routine);

// The local time in ctime form with its closing newline replaced by ']', for
// example "Thu Jan  1 00:00:00 1970]"; empty when the time cannot be shown.
std::string logTimestamp();
