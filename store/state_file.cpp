#include "store/state_file.h"

#include <algorithm>
#include <utility>

#include "platform/os/file_system.h"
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

// Where a replacement of `path` goes: the file a link at `path` leads to, so
// the link stays a link. None when the chain of links cannot be followed or
// the file there is protected from writing: the user's protection holds
// against the store as it would against an open for writing.
std::optional<std::filesystem::path> writableTarget(const std::filesystem::path& path) {
  auto target = qev::os::replacementTarget(path);
  if (!target || qev::os::isWriteProtected(*target)) return std::nullopt;
  return target;
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto info = qev::os::fileInfo(path, error);
  return info && info->regular;
}

std::uint64_t sizeOf(const std::filesystem::path& path) {
  std::error_code error;
  const auto info = qev::os::fileInfo(path, error);
  return info ? info->size : 0;
}

}  // namespace

StateFileReader::StateFileReader(const std::filesystem::path& path) : path_(path) {
  std::error_code error;
  const auto info = qev::os::fileInfo(path, error);
  if (!info || !info->regular) return;
  // Opened once here, so a file that cannot be opened is known before any read.
  if (!qev::os::readFileRange(path, 0, 0, error)) return;
  open_ = true;
  size_ = info->size;
  qev::os::reportFileEvent({qev::os::FileAction::Read, path, {}, size_});
}

std::optional<std::vector<std::uint8_t>> StateFileReader::read(std::uint64_t offset,
                                                               std::size_t count) {
  if (!open_) return std::nullopt;
  if (offset >= size_) return std::vector<std::uint8_t>{};
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  std::error_code error;
  auto bytes = qev::os::readFileRange(path_, offset, wanted, error);
  if (!bytes || bytes->size() != wanted) return std::nullopt;
  return bytes;
}

bool writeStateFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return false;
  const auto target = writableTarget(path);
  if (!target) return reportWriteFailure(path);
  const auto temp = temporaryBeside(*target);
  if (writeLimit()) {
    // A write cut short by a full disk never reaches the rename.
    const auto limit = writeLimit()(path);
    if (limit && *limit < bytes.size()) {
      static_cast<void>(qev::os::removeFile(temp));
      return reportWriteFailure(path);
    }
  }
  if (!qev::os::replaceFileDurably(*target, temp, bytes, qev::os::KeepMode::Required)) {
    return reportWriteFailure(path);
  }
  qev::os::reportFileEvent({qev::os::FileAction::Written, path, {}, bytes.size()});
  return true;
}

bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!isRegularFile(from)) return false;
  const auto target = writableTarget(to);
  if (!target) return reportWriteFailure(to);
  const auto temp = temporaryBeside(*target);
  if (!qev::os::copyFileDurably(from, *target, temp, qev::os::KeepMode::Required)) {
    return reportWriteFailure(to);
  }
  qev::os::reportFileEvent({qev::os::FileAction::Copied, to, from, sizeOf(to)});
  return true;
}

bool moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!isRegularFile(from)) return false;
  const auto target = writableTarget(to);
  if (!target) return reportWriteFailure(to);
  if (qev::os::moveFile(from, *target)) return false;
  qev::os::reportFileEvent({qev::os::FileAction::Moved, to, from, sizeOf(to)});
  return true;
}

void setWriteLimitForTesting(WriteLimit limit) { writeLimit() = std::move(limit); }
