// The file calls the module and the installer make, named for what they do.
// Every file that must survive a crash or a full disk is replaced durably:
// its new content goes to a temporary file beside it, is put on the disk and
// only then renamed over the old file, so a reader finds either the old file
// or the new one, never a mix.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace qev::os {

// What a durable replacement reports.
struct ReplaceOutcome {
  std::error_code error;  // empty when the target holds the new content
  // False when the temporary file could not even be made: nothing was written.
  bool temporaryMade = true;

  explicit operator bool() const { return !error; }
};

// Whether a replacement must give the new file the mode of the one it
// replaces, or may leave it with the default mode when that cannot be done.
enum class KeepMode { Required, WhenPossible };

// Writes `bytes` to `temporary` (a stale file or link at that name is removed
// first, then the file is made afresh), gives it the mode of `target` when
// that is a regular file, syncs it to the disk and renames it over `target`.
// On any failure `target` is untouched and `temporary` is removed.
ReplaceOutcome replaceFileDurably(const std::filesystem::path& target,
                                  const std::filesystem::path& temporary,
                                  std::span<const std::uint8_t> bytes, KeepMode keepMode);

// The same with the bytes of the regular file `source`, which is left as it
// is. A new target gets the mode of `source`.
ReplaceOutcome copyFileDurably(const std::filesystem::path& source,
                               const std::filesystem::path& target,
                               const std::filesystem::path& temporary, KeepMode keepMode);

// Renames `from` to `to` in one step, replacing `to`.
std::error_code moveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a file (not a folder); a missing file is no error.
std::error_code removeFile(const std::filesystem::path& path);

// Makes the folder and the folders above it that are missing.
std::error_code createFolders(const std::filesystem::path& folder);

// What is at a path, read without following a final link's target's content.
struct FileInfo {
  bool regular = false;    // a regular file (a link is followed)
  std::uint64_t size = 0;  // of a regular file
};
// None with `error` set to no_such_file_or_directory when nothing is there;
// other errors mean something may be there but could not be looked at.
std::optional<FileInfo> fileInfo(const std::filesystem::path& path, std::error_code& error);

// Whether an error of these calls says nothing is there. Asked here, where
// the error was made: where each library carries its own C++ runtime (a
// Windows DLL), error categories compare equal only within one of them.
bool isMissing(const std::error_code& error);

// Up to `count` bytes of a regular file from `offset`: fewer only where the
// file ends. None, with `error` set, when the file cannot be opened or read.
std::optional<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& path,
                                                       std::uint64_t offset, std::size_t count,
                                                       std::error_code& error);

// A C library stream on the file, `mode` as fopen takes it; on Windows
// opened through the wide path. Null, with errno set, when it cannot be.
std::FILE* openStream(const std::filesystem::path& path, const char* mode);

// The whole file, bytes unchanged; none, with `error` set, when it cannot be
// opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path, std::error_code& error);

}  // namespace qev::os
