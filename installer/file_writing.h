// Reading a file whole and replacing one without ever leaving it half
// written: the new content goes to a temporary file beside the target, and
// only a complete, checked write is renamed over the target.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes, unchanged; none when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

enum class WriteResult {
  Written,
  CannotOpen,   // the target is write-protected, or the temporary file could not be created
  WriteFailed,  // writing, syncing, closing or renaming failed
};

// On any failure the target keeps its old content and the temporary file is
// removed. A target that exists keeps its permission bits; a symbolic link is
// followed and stays a link.
WriteResult replaceFileContents(const std::filesystem::path& path, std::string_view bytes);

// The temporary file that replaceFileContents writes before the rename.
std::filesystem::path temporaryFileFor(const std::filesystem::path& target);
