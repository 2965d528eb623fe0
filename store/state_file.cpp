#include "store/state_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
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

bool reportWriteFailure(const std::filesystem::path& target, std::string_view reason) {
  reportFailedWrite(target, reason);
  return false;
}

// Reports a step that is done; without memory for the report it goes
// untold, as the step stays done all the same.
void reportDone(qev::os::FileAction action, const std::filesystem::path& path,
                const std::filesystem::path& source, std::uint64_t bytes) {
  try {
    qev::os::reportFileEvent({action, path, source, bytes, {}});
  } catch (const std::bad_alloc&) {
  }
}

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

bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) return false;
  std::string reason;
  const auto target = writableTarget(path, reason);
  if (!target) return reportWriteFailure(path, reason);
  const auto temp = temporaryBeside(*target);
  if (writeLimit()) {
    // A write cut short by a full disk never reaches the rename.
    const auto limit = writeLimit()(path);
    if (limit && *limit < bytes.size()) {
      static_cast<void>(qev::os::removeFile(temp));
      return reportWriteFailure(path, std::strerror(ENOSPC));
    }
  }
  if (const auto outcome =
          qev::os::replaceFileDurably(*target, temp, bytes, qev::os::KeepMode::Required);
      !outcome) {
    return reportWriteFailure(path, outcome.error.message());
  }
  reportDone(qev::os::FileAction::Written, path, {}, bytes.size());
  return true;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!isRegularFile(from)) return false;
  std::string reason;
  const auto target = writableTarget(to, reason);
  if (!target) return reportWriteFailure(to, reason);
  const auto temp = temporaryBeside(*target);
  if (const auto outcome =
          qev::os::copyFileDurably(from, *target, temp, qev::os::KeepMode::Required);
      !outcome) {
    return reportWriteFailure(to, outcome.error.message());
  }
  reportDone(qev::os::FileAction::Copied, to, from, sizeOf(to));
  return true;
}

StateFileMove moveFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (!isRegularFile(from)) return StateFileMove::NothingToMove;
  std::string reason;
  const auto target = writableTarget(to, reason);
  if (!target) {
    reportFailedWrite(to, reason);
    return StateFileMove::Failed;
  }
  if (const auto error = qev::os::moveFile(from, *target)) {
    reportFailedWrite(to, error.message());
    return StateFileMove::Failed;
  }
  reportDone(qev::os::FileAction::Moved, to, from, sizeOf(to));
  return StateFileMove::Moved;
}

}  // namespace

StateFileReader::StateFileReader(const std::filesystem::path& path) : path_(path) {
  std::error_code error;
  const auto info = qev::os::fileInfo(path, error);
  if (!info) {
    unreadable_ = !qev::os::isMissing(error);
    return;
  }
  if (!info->regular) return;
  // Opened once here, so a file that cannot be opened is known before any read.
  if (!qev::os::readFileRange(path, 0, 0, error)) {
    unreadable_ = true;
    return;
  }
  open_ = true;
  size_ = info->size;
  qev::os::reportFileEvent({qev::os::FileAction::Read, path, {}, size_, {}});
}

std::optional<std::vector<std::uint8_t>> StateFileReader::read(std::uint64_t offset,
                                                               std::size_t count) {
  if (!open_) return std::nullopt;
  if (offset >= size_) return std::vector<std::uint8_t>{};
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  std::error_code error;
  auto bytes = qev::os::readFileRange(path_, offset, wanted, error);
  if (!bytes || bytes->size() != wanted) {
    unreadable_ = true;
    return std::nullopt;
  }
  return bytes;
}

bool writeStateFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  return failedWithoutMemory(
      path, [&] { return writeFile(path, bytes); }, false);
}

bool copyStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return failedWithoutMemory(
      to, [&] { return copyFile(from, to); }, false);
}

StateFileMove moveStateFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  return failedWithoutMemory(
      to, [&] { return moveFileOver(from, to); }, StateFileMove::Failed);
}

void reportFailedWrite(const std::filesystem::path& path, std::string_view reason) {
  // Without memory for the report itself, the failure goes untold; the
  // file is kept all the same.
  try {
    qev::os::reportFileEvent({qev::os::FileAction::WriteFailed, path, {}, 0, std::string(reason)});
  } catch (const std::bad_alloc&) {
  }
}

void setWriteLimitForTesting(WriteLimit limit) { writeLimit() = std::move(limit); }
