/*
 * Records each path that failed to read once, with one diagnostic, and refuses later writes to a
 * recorded path, reporting each refusal as a skipped write.
 */
#include "store/unreadable_files.h"

#include <algorithm>

#include "platform/os/diagnostics.h"
#include "platform/os/file_trace.h"
#include "platform/os/path_text.h"

void UnreadableFiles::add(const std::filesystem::path& path) {
  // Empty paths and repeats return early, so each path is listed and announced once.
  if (path.empty() || std::find(paths_.begin(), paths_.end(), path) != paths_.end()) return;
  paths_.push_back(path);
  qev::os::diagnostic(qev::os::pathText(path) +
                      " could not be read; it is kept as it is and not saved until the "
                      "simulator restarts");
}

bool UnreadableFiles::mayWrite(const std::filesystem::path& path) const {
  if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) return true;
  qev::os::reportFileEvent(
      {qev::os::FileAction::WriteSkipped, path, {}, 0, "it could not be read at the load"});
  return false;
}
