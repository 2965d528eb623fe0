/*
 * Gives the POSIX build of the file calls. Each call a test can fault goes through guarded, which
 * returns -1 with errno set, as the call itself would. A durable replacement removes any stale
 * temporary file and creates a new one exclusively. It fills the file with bytes or a copy of a
 * source, then sets its mode, syncs it, closes it and renames it. From the moment the temporary
 * file is open, finishReplacement owns its descriptor and removes the file on any failure.
 */
#include "platform/os/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/file_faults.h"

namespace qev::os {
namespace {

using control::FileCall;

// Reads errno as it is now, so it must be called before any other call that may change it.
std::error_code lastError() { return {errno, std::generic_category()}; }

// Runs one system call unless a fault stands in for it; -1 with errno set on
// failure, as the call itself reports it.
template <typename Call>
auto guarded(FileCall call, const std::filesystem::path& path, Call run) -> decltype(run()) {
  if (const int error = injectedError(call, path)) {
    errno = error;
    return -1;
  }
  return run();
}

int createExclusive(const std::filesystem::path& path) {
  return guarded(FileCall::Create, path, [&] {
    // O_EXCL fails with EEXIST when anything, a link included, is at the name; the 0666 is
    // narrowed by the umask.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  });
}

int openForReading(const std::filesystem::path& path) {
  return guarded(FileCall::OpenForReading, path,
                 [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
}

bool writeAll(int fd, const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written =
        guarded(FileCall::Write, path, [&] { return ::write(fd, bytes.data(), bytes.size()); });
    // Each try, interrupted or faulted, counts as one file-changing call for setFileFault.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    // A write of 0 with bytes left is taken as EIO, so the loop cannot spin forever.
    if (written == 0) {
      errno = EIO;
      return false;
    }
    // A short write only moves the span on: of 10000 bytes, 8192 written leave 1808 for the next
    // round.
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

ssize_t readSome(int fd, const std::filesystem::path& path, std::uint8_t* buffer,
                 std::size_t count) {
  for (;;) {
    const ssize_t got = guarded(FileCall::Read, path, [&] { return ::read(fd, buffer, count); });
    // Only EINTR is retried; the result is 0 at the end of the file, -1 with errno set on failure.
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

// A close that fails may still have released the descriptor, so it is never
// tried twice; a faked failure releases it all the same.
bool closeWritten(int fd, const std::filesystem::path& path) {
  if (const int error = injectedError(FileCall::Close, path)) {
    ::close(fd);
    errno = error;
    return false;
  }
  return ::close(fd) == 0;
}

std::optional<mode_t> regularFileMode(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Keeps the permission, set-id and sticky bits and drops the file type, ready for fchmod; stat
  // follows links.
  return status.st_mode & 07777;
}

// The steps shared by a write and a copy, once the temporary file is open:
// its content, its mode, the disk, the rename. The descriptor is closed and,
// on failure, the temporary file removed.
template <typename FillContent>
ReplaceOutcome finishReplacement(int fd, const std::filesystem::path& target,
                                 const std::filesystem::path& temporary, std::optional<mode_t> mode,
                                 KeepMode keepMode, FillContent fill) {
  bool ok = fill(fd);
  // errno is read at once, before the later calls can change it.
  std::error_code error = ok ? std::error_code() : lastError();
  if (ok && mode) {
    const bool kept =
        guarded(FileCall::SetMode, temporary, [&] { return ::fchmod(fd, *mode); }) == 0;
    // With WhenPossible a failed fchmod is ignored, and the file keeps the mode it was created
    // with.
    if (!kept && keepMode == KeepMode::Required) {
      ok = false;
      error = lastError();
    }
  }
  // On the disk before the rename, so a power cut just after it cannot leave
  // an empty file in place of the old one.
  if (ok && guarded(FileCall::Sync, temporary, [&] { return ::fsync(fd); }) != 0) {
    ok = false;
    error = lastError();
  }
  // Closed even after an earlier failure; a close error takes the place of the reported error only
  // when nothing failed before it.
  if (!closeWritten(fd, temporary) && ok) {
    ok = false;
    error = lastError();
  }
  // The rename runs only when every step worked; its error, or any earlier one, removes the
  // temporary file.
  if (ok) error = moveFile(temporary, target);
  if (error) {
    static_cast<void>(removeFile(temporary));
    // temporaryMade stays true, as the file was made, though it is now removed.
    return {error, true};
  }
  return {};
}

// A temporary file left by an interrupted run is ours to drop; creating the
// new one exclusively never writes through anything else at that name.
int makeTemporary(const std::filesystem::path& temporary) {
  // A failed removal is ignored here; the exclusive create then fails with the error that reports
  // it.
  static_cast<void>(removeFile(temporary));
  return createExclusive(temporary);
}

}  // namespace

ReplaceOutcome replaceFileDurably(const std::filesystem::path& target,
                                  const std::filesystem::path& temporary,
                                  std::span<const std::uint8_t> bytes, KeepMode keepMode) {
  const int fd = makeTemporary(temporary);
  // Nothing was made, so there is nothing to clean up.
  if (fd < 0) return {lastError(), false};
  // The mode is read from the target before the rename replaces it; with no regular target, the
  // created mode stays.
  return finishReplacement(fd, target, temporary, regularFileMode(target), keepMode,
                           [&](int out) { return writeAll(out, temporary, bytes); });
}

ReplaceOutcome copyFileDurably(const std::filesystem::path& source,
                               const std::filesystem::path& target,
                               const std::filesystem::path& temporary, KeepMode keepMode) {
  const int in = openForReading(source);
  if (in < 0) return {lastError(), false};
  const int fd = makeTemporary(temporary);
  if (fd < 0) {
    // errno is saved before closing the source can change it.
    const std::error_code error = lastError();
    ::close(in);
    return {error, false};
  }
  std::optional<mode_t> mode = regularFileMode(target);
  if (!mode) mode = regularFileMode(source);
  const ReplaceOutcome outcome =
      finishReplacement(fd, target, temporary, mode, keepMode, [&](int out) {
        std::uint8_t buffer[8192];
        for (;;) {
          // Streams 8192 bytes at a time; a failed read or write returns false, and
          // finishReplacement then takes errno.
          const ssize_t got = readSome(in, source, buffer, sizeof buffer);
          if (got < 0) return false;
          if (got == 0) return true;
          if (!writeAll(out, temporary, std::span(buffer, static_cast<std::size_t>(got))))
            return false;
        }
      });
  ::close(in);
  return outcome;
}

std::error_code moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // The fault is keyed to the target path; std::rename replaces a target that exists.
  if (guarded(FileCall::Rename, to, [&] { return std::rename(from.c_str(), to.c_str()); }) != 0)
    return lastError();
  return {};
}

std::error_code removeFile(const std::filesystem::path& path) {
  // ENOENT counts as success, even when a fault injected it.
  if (guarded(FileCall::Remove, path, [&] { return ::unlink(path.c_str()); }) != 0 &&
      errno != ENOENT)
    return lastError();
  return {};
}

std::error_code createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  // The non-throwing overload: an existing folder is no error.
  std::filesystem::create_directories(folder, error);
  return error;
}

std::optional<FileInfo> fileInfo(const std::filesystem::path& path, std::error_code& error) {
  struct stat status {};
  // An empty path is reported as missing instead of being passed to stat.
  if (path.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return std::nullopt;
  }
  if (::stat(path.c_str(), &status) != 0) {
    error = lastError();
    // A part of the path that is no folder: nothing can be there.
    if (errno == ENOTDIR) error = std::make_error_code(std::errc::no_such_file_or_directory);
    return std::nullopt;
  }
  error.clear();
  FileInfo info;
  // stat follows links, so a link to a regular file counts as regular and reports its target's
  // size.
  info.regular = S_ISREG(status.st_mode);
  // Folders and other files that are not regular report size 0.
  info.size = info.regular ? static_cast<std::uint64_t>(status.st_size) : 0;
  return info;
}

std::optional<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& path,
                                                       std::uint64_t offset, std::size_t count,
                                                       std::error_code& error) {
  const int fd = openForReading(path);
  if (fd < 0) {
    error = lastError();
    return std::nullopt;
  }
  // Sized to count up front and cut to what was read, so a range past the end gives an empty
  // vector, not an error.
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  // A failed seek skips the reads and reports its own errno.
  bool ok = ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0;
  while (ok && filled < count) {
    const ssize_t got = readSome(fd, path, bytes.data() + filled, count - filled);
    if (got < 0) ok = false;
    // At the end of the file the loop stops with what was filled; -1 also stops it, after marking
    // the failure.
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  // errno is taken before close can change it.
  if (!ok) error = lastError();
  ::close(fd);
  if (!ok) return std::nullopt;
  error.clear();
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::error_code& error) {
  const int fd = openForReading(path);
  if (fd < 0) {
    error = lastError();
    return std::nullopt;
  }
  std::string content;
  std::uint8_t buffer[8192];
  for (;;) {
    const ssize_t got = readSome(fd, path, buffer, sizeof buffer);
    if (got < 0) {
      error = lastError();
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
  }
  ::close(fd);
  error.clear();
  return content;
}

std::FILE* openStream(const std::filesystem::path& path, const char* mode) {
  // No fault can be put on a stream, as fopen is called directly.
  return std::fopen(path.c_str(), mode);
}

bool isMissing(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory;
}

}  // namespace qev::os
