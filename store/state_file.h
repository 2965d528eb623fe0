// Reading and writing the store's files. A write goes to a temporary file
// beside its target and replaces the target only once every byte is down,
// the file is closed without error and flushed to the disk, so a write that
// fails or is cut short by a crash or a power cut leaves the previous file
// whole. A replacement keeps what the user set up: a file protected from
// writing is left alone (reported as a failed write), a symbolic link stays a
// link and the file it leads to is replaced, and a replaced file keeps its
// permissions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// A file opened for reading, read by offset.
class StateFileReader {
 public:
  explicit StateFileReader(const std::filesystem::path& path);

  // False when the file is missing or is not a regular file.
  bool isOpen() const { return open_; }
  std::uint64_t size() const { return size_; }

  // Up to `count` bytes from `offset`: fewer only where the file ends, none
  // on a read error.
  std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t count);

 private:
  std::filesystem::path path_;
  bool open_ = false;
  std::uint64_t size_ = 0;
};

// Replaces the file at `path` with `bytes`; false, with the old file
// untouched, when any step fails.
bool writeStateFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Copies `from` over `to` the same way; false when `from` cannot be read.
bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Renames `from` to `to`, replacing it; false when `from` is missing.
bool moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to);

// For tests: given the target of a write, how many bytes the write may put
// down before it fails as a full disk would; none lets it complete.
using WriteLimit = std::function<std::optional<std::size_t>(const std::filesystem::path& target)>;
void setWriteLimitForTesting(WriteLimit limit);
