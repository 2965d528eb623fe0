// A report of every state file the module reads or writes, so the stand-in
// host can show it in its trace. The module reports; the host observes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace qev::os {

// WriteSkipped: a save the store left out, as the file could not be read at
// the load and writing it would lose what it holds.
enum class FileAction { Read, Written, Copied, Moved, WriteFailed, WriteSkipped };

struct FileEvent {
  FileAction action = FileAction::Read;
  std::filesystem::path path;    // the file read or written, or the target of a copy or move
  std::filesystem::path source;  // the source of a copy or move
  std::uint64_t bytes = 0;       // the size read or written
  std::string reason;            // why a write failed, in the operating system's words
};

const char* fileActionName(FileAction action);

void reportFileEvent(const FileEvent& event);

namespace control {

// Called for every reported event; an empty function stops the reports.
void setFileEventObserver(std::function<void(const FileEvent&)> observer);

}  // namespace control
}  // namespace qev::os
