#include "store/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/os/file_trace.h"
#include "platform/os/replace_target.h"

namespace {

WriteLimit& writeLimit() {
  static WriteLimit limit;
  return limit;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  return temp;
}

bool reportWriteFailure(const std::filesystem::path& target, std::string reason) {
  qev::os::reportFileEvent({qev::os::FileAction::WriteFailed, target, {}, 0, std::move(reason)});
  return false;
}

bool failWrite(const std::filesystem::path& target, const std::filesystem::path& temp,
               std::string reason) {
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return reportWriteFailure(target, std::move(reason));
}

// The reason of the last failed system call, read before anything else can
// change it.
std::string systemReason() { return std::strerror(errno); }

// Where a replacement of `path` goes: the file a link at `path` leads to, so
// the link stays a link. None, with the reason, when the chain of links
// cannot be followed or the file there is protected from writing: the
// user's protection holds against the store as it would against an open
// for writing.
std::optional<std::filesystem::path> writableTarget(const std::filesystem::path& path,
                                                    std::string& reason) {
  auto target = qev::os::replacementTarget(path);
  if (!target) {
    reason = "its symbolic links cannot be followed";
    return std::nullopt;
  }
  if (qev::os::isWriteProtected(*target)) {
    reason = "the file is protected from writing";
    return std::nullopt;
  }
  return target;
}

// The replacement gets the permissions of the file it replaces; a new file
// keeps the ones it was made with.
bool keepPermissions(const std::filesystem::path& file, const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  return ::chmod(file.c_str(), old.st_mode & 07777) == 0;
}

// Puts the temporary file's bytes on the disk before it replaces the target,
// so a power cut just after the rename cannot leave an empty file in place
// of the old one. errno tells why it failed.
bool syncToDisk(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  const bool closed = ::close(fd) == 0;
  if (!synced) errno = syncError;
  return closed && synced;
}

// Puts the temporary file in place of the target in one step, so a reader
// sees either the old file or the new one.
bool replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target,
                 std::string& reason) {
  std::error_code error;
  std::filesystem::rename(temp, target, error);
  if (error) reason = error.message();
  return !error;
}

// Gives the temporary file the target's permissions, puts it on the disk and
// moves it in place; false, with the reason, when a step fails.
bool putInPlace(const std::filesystem::path& temp, const std::filesystem::path& target,
                std::string& reason) {
  if (!keepPermissions(temp, target) || !syncToDisk(temp)) {
    reason = systemReason();
    return false;
  }
  return replaceWith(temp, target, reason);
}

std::uint64_t sizeOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 0 : size;
}

}  // namespace

StateFileReader::StateFileReader(const std::filesystem::path& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return;
  in_.open(path, std::ios::binary);
  if (!in_) return;
  open_ = true;
  size_ = size;
  qev::os::reportFileEvent({qev::os::FileAction::Read, path, {}, size_, {}});
}

std::optional<std::vector<std::uint8_t>> StateFileReader::read(std::uint64_t offset,
                                                               std::size_t count) {
  if (!open_) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  if (offset >= size_) return bytes;
  bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset)));
  in_.clear();
  in_.seekg(static_cast<std::streamoff>(offset));
  in_.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in_.gcount() != static_cast<std::streamsize>(bytes.size())) return std::nullopt;
  return bytes;
}

bool writeStateFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return false;
  std::string reason;
  const auto target = writableTarget(path, reason);
  if (!target) return reportWriteFailure(path, reason);
  const auto temp = temporaryBeside(*target);
  std::size_t allowed = bytes.size();
  if (writeLimit()) {
    if (auto limit = writeLimit()(path)) allowed = std::min(*limit, bytes.size());
  }
  errno = 0;
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return failWrite(path, temp, "cannot create " + temp.string() + ": " + systemReason());
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(allowed));
  out.flush();
  const bool written = out.good();
  const std::string writeReason = systemReason();
  out.close();
  if (!written) return failWrite(path, temp, writeReason);
  if (allowed != bytes.size()) return failWrite(path, temp, std::strerror(ENOSPC));
  if (out.fail()) return failWrite(path, temp, systemReason());
  if (!putInPlace(temp, *target, reason)) return failWrite(path, temp, reason);
  qev::os::reportFileEvent({qev::os::FileAction::Written, path, {}, bytes.size(), {}});
  return true;
}

bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return false;
  std::string reason;
  const auto target = writableTarget(to, reason);
  if (!target) return reportWriteFailure(to, reason);
  const auto temp = temporaryBeside(*target);
  std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return failWrite(to, temp, error.message());
  if (!putInPlace(temp, *target, reason)) return failWrite(to, temp, reason);
  qev::os::reportFileEvent({qev::os::FileAction::Copied, to, from, sizeOf(to), {}});
  return true;
}

bool moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return false;
  std::string reason;
  const auto target = writableTarget(to, reason);
  if (!target) return reportWriteFailure(to, reason);
  if (!replaceWith(from, *target, reason)) return false;
  qev::os::reportFileEvent({qev::os::FileAction::Moved, to, from, sizeOf(to), {}});
  return true;
}

void setWriteLimitForTesting(WriteLimit limit) { writeLimit() = std::move(limit); }
