#include "platform/os/file_trace.h"

#include <mutex>

#include "platform/os/host_link.h"

namespace qev::os {
namespace {

struct FileTrace {
  std::mutex lock;
  std::function<void(const FileEvent&)> observer;
};

FileTrace& trace() {
  static FileTrace t;
  return t;
}

}  // namespace

const char* fileActionName(FileAction action) {
  switch (action) {
    case FileAction::Read: return "read";
    case FileAction::Written: return "written";
    case FileAction::Copied: return "copied";
    case FileAction::Moved: return "moved";
    case FileAction::WriteFailed: return "write failed";
    case FileAction::WriteSkipped: return "write skipped";
  }
  // Reached only for a value outside the enumerators.
  return "unknown";
}

void reportFileEvent(const FileEvent& event) {
  // With a host, the local observer is never called.
  if (const HostLink* host = standInHost()) return host->reportFileEvent(event);
  std::function<void(const FileEvent&)> observer;
  {
    std::lock_guard guard(trace().lock);
    observer = trace().observer;
  }
  if (observer) observer(event);
}

namespace control {

void setFileEventObserver(std::function<void(const FileEvent&)> observer) {
  std::lock_guard guard(trace().lock);
  trace().observer = std::move(observer);
}

}  // namespace control
}  // namespace qev::os
