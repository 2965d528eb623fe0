// Reading and writing the store's files. A write goes to a temporary file
// beside its target and replaces the target only once every byte is down,
// the file is closed without error and flushed to the disk, so a write that
// fails or is cut short by a crash or a power cut leaves the previous file
// whole. A replacement keeps what the user set up: a file protected from
// writing is left alone (reported as a failed write), a symbolic link stays a
// link and the file it leads to is replaced, and a replaced file keeps its
// permissions.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A file opened for reading, read by offset.
class StateFileReader {
 public:
  explicit StateFileReader(const std::filesystem::path& path);

  // False when the file is missing or is not a regular file.
  bool isOpen() const { return open_; }
  // True when something is there that could not be looked at, opened or
  // read (so far): its content is unknown, not absent.
  bool unreadable() const { return unreadable_; }
  std::uint64_t size() const { return size_; }

  // Up to `count` bytes from `offset`: fewer only where the file ends, none
  // on a read error.
  std::optional<std::vector<std::uint8_t>> read(std::uint64_t offset, std::size_t count);

 private:
  std::filesystem::path path_;
  bool open_ = false;
  bool unreadable_ = false;
  std::uint64_t size_ = 0;
};

// Replaces the file at `path` with `bytes`; false, with the old file
// untouched, when any step fails (running out of memory included).
bool writeStateFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Copies `from` over `to` the same way; false when `from` cannot be read.
bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to);

enum class StateFileMove { Moved, NothingToMove, Failed };
// Renames `from` to `to`, replacing it. A missing `from` moves nothing; a
// failure leaves both files as they were.
StateFileMove moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reports a write of `path` that did not happen, and why (the steps above
// report their own failures). Without memory for the report it goes untold.
void reportFailedWrite(const std::filesystem::path& path, std::string_view reason);

// Runs `step` of a write of `path`. A step that runs out of memory fails the
// write as a full disk does: reported as a failed write of `path`, which
// keeps what it held, and `failed` is the outcome.
template <typename Step>
auto failedWithoutMemory(const std::filesystem::path& path, Step&& step, decltype(step()) failed)
    -> decltype(step()) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    reportFailedWrite(path, std::strerror(ENOMEM));
    return failed;
  }
}
template <typename Step>
void failedWithoutMemory(const std::filesystem::path& path, Step&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    reportFailedWrite(path, std::strerror(ENOMEM));
  }
}

// For tests: given the target of a write, how many bytes the write may put
// down before it fails as a full disk would; none lets it complete.
using WriteLimit = std::function<std::optional<std::size_t>(const std::filesystem::path& target)>;
void setWriteLimitForTesting(WriteLimit limit);
