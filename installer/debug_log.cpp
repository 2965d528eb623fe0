/*
 * Opens the debug log on its first record: stream() calls openDebugLog once, which empties the
 * named file or falls back to standard output, and debugLog() builds one process-wide log from the
 * program's path.
 */
#include "installer/debug_log.h"

#include <iostream>

#include "platform/os/os.h"

DebugLog::DebugLog(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

std::ostream& DebugLog::stream() {
  if (stream_ == nullptr) openDebugLog();
  return *stream_;
}

void DebugLog::openDebugLog() {
  if (!fileName_.empty()) file_.open(fileName_, std::ios::out | std::ios::trunc);
  // An empty name leaves file_ closed, so that case goes to std::cout just as a failed open does.
  stream_ = file_.is_open() ? static_cast<std::ostream*>(&file_) : &std::cout;
}

std::filesystem::path modulePath() {
  // The os layer's executable query names this process's own program.
  return qev::os::hostExecutablePath();
}

const std::filesystem::path& debugLogFileName() {
  static const std::filesystem::path name = [] {
    std::filesystem::path path = modulePath();
    if (!path.empty()) path += "_debuglog.txt";
    return path;
  }();
  return name;
}

DebugLog& debugLog() {
  static DebugLog log(debugLogFileName());
  return log;
}
