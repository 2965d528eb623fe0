// What the stand-in host (and tests) set for the operating-system layer:
// which host executable the module runs in and the files beside it, the
// clock, the Documents folder, and where message boxes go.
#pragma once

#include <functional>
#include <vector>

#include "platform/os/os.h"

namespace qev::os::control {

struct MessageBoxRecord {
  std::string text;
  std::string caption;
  MessageBoxStyle style = 0;
};

// Puts every setting back to its start: real clock, real folders, no host
// identity and no declared files, message boxes kept and written to stderr, diagnostics written to
// stderr, no file faults.
void reset();

// The host's executable, declared as a file of the host's folder with its
// file version (none: it carries no version).
void setHostExecutable(const std::filesystem::path& path, std::optional<FileVersion> version);

// Declares one more file of the host's file system. Once a host executable
// is set, searchedFileVersion answers from the declared files only: a file
// of that name (without regard to case) in the executable's folder, else in
// the current folder.
void declareFile(const std::filesystem::path& path, std::optional<FileVersion> version);

// Replaces the wall clock; an empty function restores it.
void setClock(std::function<std::int64_t()> clock);

// Overrides the Documents folder; none restores the real lookup.
void setDocumentsFolder(std::optional<std::filesystem::path> folder);

// Called for every message box, after it is recorded.
void setMessageBoxSink(std::function<void(const MessageBoxRecord&)> sink);
std::vector<MessageBoxRecord> messageBoxes();
void clearMessageBoxes();

}  // namespace qev::os::control
