// Whole-file reads and writes for the tools, failing with the operating
// system's reason ("No such file or directory", "Is a directory") so each
// error can name the file and why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tools {

struct FileError {
  std::string reason;
};

// The file's bytes. A folder is refused before anything is read.
std::variant<std::vector<std::uint8_t>, FileError> readWholeFile(const std::filesystem::path& path);

// Writes `bytes` as the whole file. A failed write removes what it left, so
// no half-written output remains to be taken for a good one.
std::optional<FileError> writeWholeFile(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes);

}  // namespace tools
