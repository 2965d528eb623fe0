/*
 * Writes a record in two parts: the constructor emits the prefix, and writeMessage appends the
 * text and flushes. formatLogPrefix strips the folder from the source path and sizes its buffer
 * with a first snprintf pass. logTimestamp builds the ctime-style time from two strftime pieces
 * around a blank-padded day.
 */
#include "installer/log_record.h"

#include <cstdio>
#include <ctime>

#include "platform/os/os.h"

LogRecord::LogRecord(DebugLog& log, int line) : log_(log), line_(line) { writePrefix(); }

void LogRecord::writePrefix() {
  log_.stream() << formatLogPrefix(kMainSourceFile, line_, kMainRoutine);
}

void LogRecord::writeMessage(std::string_view message) {
  std::ostream& out = log_.stream();
  out << message;
  out.flush();
}

std::string formatLogPrefix(std::string_view sourcePath, int line, std::string_view routine) {
  // Either separator counts, so both "a\\b.cpp" and "a/b.cpp" give "b.cpp".
  const std::size_t folderEnd = sourcePath.find_last_of("\\/");
  const std::string file(folderEnd == std::string_view::npos ? sourcePath
                                                             : sourcePath.substr(folderEnd + 1));
  const std::string name(routine);
  const std::string time = logTimestamp();
  const char* format = "%-15s(%5.5i): , [%-16s], [%s, ";
  // Sized from the values themselves, so no source path or routine name can
  // outgrow the text.
  const int length =
      std::snprintf(nullptr, 0, format, file.c_str(), line, name.c_str(), time.c_str());
  // A negative length means snprintf failed; the record then goes out with no prefix.
  if (length <= 0) return {};
  // The extra byte holds the terminator that snprintf writes; the resize below drops it again.
  std::string prefix(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(prefix.data(), prefix.size(), format, file.c_str(), line, name.c_str(),
                time.c_str());
  prefix.resize(static_cast<std::size_t>(length));
  return prefix;
}

std::string logTimestamp() {
  const std::time_t now = static_cast<std::time_t>(qev::os::clockSeconds());
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return {};
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  // ctime's fields without its fixed-size buffer, and the blank-padded day
  // it prints written here, as not every strftime knows "%e".
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%a %b ", &local);
  if (length == 0) return {};
  char rest[32];
  const std::size_t restLength = std::strftime(rest, sizeof rest, " %H:%M:%S %Y", &local);
  if (restLength == 0) return {};
  char day[8];
  // %2d pads a single-digit day with a blank, so day 1 gives " 1", as in "Jan  1".
  std::snprintf(day, sizeof day, "%2d", local.tm_mday);
  return std::string(text, length) + day + std::string(rest, restLength) + ']';
}
