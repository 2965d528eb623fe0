// The installer's debug log: a text file beside the program, named after the
// program's full path with "_debuglog.txt" appended. It is opened (and
// emptied) when the first record of a run is written, so a run that stops
// before its first record leaves the previous run's log in place. When it
// cannot be opened, that run's records go to standard output.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>

class DebugLog {
 public:
  explicit DebugLog(std::filesystem::path fileName);

  // The stream records go to; the first call opens the file or falls back to
  // standard output, and that choice holds for the object's lifetime.
  std::ostream& stream();

  const std::filesystem::path& fileName() const { return fileName_; }

 private:
  void openDebugLog();

  std::filesystem::path fileName_;
  std::ofstream file_;
  std::ostream* stream_ = nullptr;
};

// The full path of the running program; empty when the platform cannot say.
std::filesystem::path modulePath();

// modulePath() followed by "_debuglog.txt", built once; empty when the
// program's path is unknown, which sends the records to standard output.
const std::filesystem::path& debugLogFileName();

// The process's debug log.
DebugLog& debugLog();
