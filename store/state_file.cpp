#include "store/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

bool reportWriteFailure(const std::filesystem::path& target) {
  qev::os::reportFileEvent({qev::os::FileAction::WriteFailed, target, {}, 0});
  return false;
}

bool failWrite(const std::filesystem::path& target, const std::filesystem::path& temp) {
  std::error_code ignored;
  std::filesystem::remove(temp, ignored);
  return reportWriteFailure(target);
}

// Where a replacement of `path` goes: the file a link at `path` leads to, so
// the link stays a link. None when the chain of links cannot be followed or
// the file there is protected from writing: the user's protection holds
// against the store as it would against an open for writing.
std::optional<std::filesystem::path> writableTarget(const std::filesystem::path& path) {
  auto target = qev::os::replacementTarget(path);
  if (!target || qev::os::isWriteProtected(*target)) return std::nullopt;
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
// of the old one.
bool syncToDisk(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

// Puts the temporary file in place of the target in one step, so a reader
// sees either the old file or the new one.
bool replaceWith(const std::filesystem::path& temp, const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::rename(temp, target, error);
  return !error;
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
  qev::os::reportFileEvent({qev::os::FileAction::Read, path, {}, size_});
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
  const auto target = writableTarget(path);
  if (!target) return reportWriteFailure(path);
  const auto temp = temporaryBeside(*target);
  std::size_t allowed = bytes.size();
  if (writeLimit()) {
    if (auto limit = writeLimit()(path)) allowed = std::min(*limit, bytes.size());
  }
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return failWrite(path, temp);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(allowed));
  out.flush();
  const bool complete = out.good() && allowed == bytes.size();
  out.close();
  if (!complete || out.fail() || !keepPermissions(temp, *target) || !syncToDisk(temp) ||
      !replaceWith(temp, *target)) {
    return failWrite(path, temp);
  }
  qev::os::reportFileEvent({qev::os::FileAction::Written, path, {}, bytes.size()});
  return true;
}

bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return false;
  const auto target = writableTarget(to);
  if (!target) return reportWriteFailure(to);
  const auto temp = temporaryBeside(*target);
  std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing, error);
  if (error || !keepPermissions(temp, *target) || !syncToDisk(temp) || !replaceWith(temp, *target))
    return failWrite(to, temp);
  qev::os::reportFileEvent({qev::os::FileAction::Copied, to, from, sizeOf(to)});
  return true;
}

bool moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error)) return false;
  const auto target = writableTarget(to);
  if (!target) return reportWriteFailure(to);
  if (!replaceWith(from, *target)) return false;
  qev::os::reportFileEvent({qev::os::FileAction::Moved, to, from, sizeOf(to)});
  return true;
}

void setWriteLimitForTesting(WriteLimit limit) { writeLimit() = std::move(limit); }
