/*
 * Sends the module's console text to the link from standInHost() when there is one. Otherwise it
 * writes to the chosen stream, or stdout, and then reports the text to the observer. The setters
 * and writeConsole share ConsoleTrace under one mutex; writeConsole copies both settings under the
 * lock and writes after releasing it.
 */
#include "platform/os/console_output.h"

#include <cstdio>
#include <mutex>

#include "platform/os/host_link.h"

namespace qev::os {
namespace {

struct ConsoleTrace {
  std::mutex lock;
  std::function<void(std::string_view)> observer;
  std::FILE* stream = nullptr;  // null: stdout
};

ConsoleTrace& trace() {
  static ConsoleTrace t;
  return t;
}

}  // namespace

void writeConsole(std::string_view text) {
  // With a host link, the local stream and observer are skipped entirely.
  if (const HostLink* host = standInHost()) return host->writeConsole(text);
  std::function<void(std::string_view)> observer;
  std::FILE* stream = nullptr;
  {
    std::lock_guard guard(trace().lock);
    observer = trace().observer;
    stream = trace().stream;
  }
  std::fwrite(text.data(), 1, text.size(), stream != nullptr ? stream : stdout);
  if (observer) observer(text);
}

namespace control {

void setConsoleObserver(std::function<void(std::string_view)> observer) {
  std::lock_guard guard(trace().lock);
  trace().observer = std::move(observer);
}

void setConsoleStream(std::FILE* stream) {
  std::lock_guard guard(trace().lock);
  trace().stream = stream;
}

}  // namespace control
}  // namespace qev::os
