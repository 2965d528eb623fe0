#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/os/file_faults.h"
#include "platform/os/file_system.h"

namespace qev::os {
namespace {

using control::FileCall;

// A handle closed when it goes out of scope, unless it was closed on purpose.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

 private:
  HANDLE handle_;
};

// The system's error as the POSIX build reports it, so callers compare one
// kind of error on both: a missing file is no_such_file_or_directory.
std::error_code systemError(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return std::make_error_code(std::errc::permission_denied);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return std::make_error_code(std::errc::file_exists);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    default: return {static_cast<int>(code), std::system_category()};
  }
}

std::error_code lastError() { return systemError(GetLastError()); }

// Runs one system call unless a fault stands in for it; a fault reports its
// error number through `error`.
template <typename Call>
bool guarded(FileCall call, const std::filesystem::path& path, std::error_code& error, Call run) {
  if (const int injected = injectedError(call, path)) {
    error = {injected, std::generic_category()};
    return false;
  }
  if (run()) return true;
  error = lastError();
  return false;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE createExclusive(const std::filesystem::path& path, std::error_code& error) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  guarded(FileCall::Create, path, error, [&] {
    handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  return handle;
}

HANDLE openForReading(const std::filesystem::path& path, std::error_code& error) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  guarded(FileCall::OpenForReading, path, error, [&] {
    handle = CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle != INVALID_HANDLE_VALUE;
  });
  return handle;
}

bool writeAll(HANDLE file, const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
              std::error_code& error) {
  while (!bytes.empty()) {
    // WriteFile takes at most 4 GiB less one byte at a time.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!guarded(FileCall::Write, path, error,
                 [&] { return WriteFile(file, bytes.data(), chunk, &written, nullptr) != 0; }))
      return false;
    if (written == 0) {
      error = {EIO, std::generic_category()};
      return false;
    }
    bytes = bytes.subspan(written);
  }
  return true;
}

// The bytes read, 0 at the end of the file; none on failure.
std::optional<std::size_t> readSome(HANDLE file, const std::filesystem::path& path,
                                    std::uint8_t* buffer, std::size_t count,
                                    std::error_code& error) {
  DWORD got = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
  if (!guarded(FileCall::Read, path, error,
               [&] { return ReadFile(file, buffer, chunk, &got, nullptr) != 0; }))
    return std::nullopt;
  return got;
}

// The attributes of a regular file: what stands for the POSIX mode here is
// the read-only attribute. None for a folder or nothing.
std::optional<DWORD> regularFileAttributes(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  return attributes & FILE_ATTRIBUTE_READONLY;
}

// The steps shared by a write and a copy, once the temporary file is open:
// its content, the disk, the rename, then its attributes. The handle is
// closed and, on failure, the temporary file removed.
template <typename FillContent>
ReplaceOutcome finishReplacement(FileHandle& file, const std::filesystem::path& target,
                                 const std::filesystem::path& temporary,
                                 std::optional<DWORD> readOnly, KeepMode keepMode,
                                 FillContent fill) {
  std::error_code error;
  bool ok = fill(file.get(), error);
  // On the disk before the rename, so a power cut just after it cannot leave
  // an empty file in place of the old one.
  if (ok)
    ok = guarded(FileCall::Sync, temporary, error,
                 [&] { return FlushFileBuffers(file.get()) != 0; });
  {
    std::error_code closeError;
    const bool closed = guarded(FileCall::Close, temporary, closeError,
                                [&] { return CloseHandle(file.release()) != 0; });
    if (!closed) {
      // A faked failure releases the handle all the same.
      if (file.valid()) CloseHandle(file.release());
      if (ok) {
        ok = false;
        error = closeError;
      }
    }
  }
  // A read-only file cannot be renamed over, so the attribute is put on the
  // new file after the rename, as the last step.
  if (ok) error = moveFile(temporary, target);
  if (error) {
    static_cast<void>(removeFile(temporary));
    return {error, true};
  }
  if (readOnly && *readOnly != 0) {
    std::error_code modeError;
    const bool kept = guarded(FileCall::SetMode, target, modeError, [&] {
      const DWORD attributes = GetFileAttributesW(target.c_str());
      return attributes != INVALID_FILE_ATTRIBUTES &&
             SetFileAttributesW(target.c_str(), attributes | FILE_ATTRIBUTE_READONLY) != 0;
    });
    if (!kept && keepMode == KeepMode::Required) return {modeError, true};
  }
  return {};
}

// A temporary file left by an interrupted run is ours to drop; creating the
// new one exclusively never writes through anything else at that name.
HANDLE makeTemporary(const std::filesystem::path& temporary, std::error_code& error) {
  static_cast<void>(removeFile(temporary));
  return createExclusive(temporary, error);
}

}  // namespace

ReplaceOutcome replaceFileDurably(const std::filesystem::path& target,
                                  const std::filesystem::path& temporary,
                                  std::span<const std::uint8_t> bytes, KeepMode keepMode) {
  std::error_code error;
  FileHandle file(makeTemporary(temporary, error));
  if (!file.valid()) return {error, false};
  return finishReplacement(file, target, temporary, regularFileAttributes(target), keepMode,
                           [&](HANDLE out, std::error_code& fillError) {
                             return writeAll(out, temporary, bytes, fillError);
                           });
}

ReplaceOutcome copyFileDurably(const std::filesystem::path& source,
                               const std::filesystem::path& target,
                               const std::filesystem::path& temporary, KeepMode keepMode) {
  std::error_code error;
  FileHandle in(openForReading(source, error));
  if (!in.valid()) return {error, false};
  FileHandle file(makeTemporary(temporary, error));
  if (!file.valid()) return {error, false};
  std::optional<DWORD> readOnly = regularFileAttributes(target);
  if (!readOnly) readOnly = regularFileAttributes(source);
  return finishReplacement(
      file, target, temporary, readOnly, keepMode, [&](HANDLE out, std::error_code& fillError) {
        std::uint8_t buffer[8192];
        for (;;) {
          const auto got = readSome(in.get(), source, buffer, sizeof buffer, fillError);
          if (!got) return false;
          if (*got == 0) return true;
          if (!writeAll(out, temporary, std::span(buffer, *got), fillError)) return false;
        }
      });
}

std::error_code moveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code error;
  guarded(FileCall::Rename, to, error, [&] {
    return MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
  });
  return error;
}

std::error_code removeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!guarded(FileCall::Remove, path, error, [&] { return DeleteFileW(path.c_str()) != 0; }) &&
      error == std::errc::no_such_file_or_directory)
    error.clear();
  return error;
}

std::error_code createFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error;
}

std::optional<FileInfo> fileInfo(const std::filesystem::path& path, std::error_code& error) {
  if (path.empty()) {
    error = std::make_error_code(std::errc::no_such_file_or_directory);
    return std::nullopt;
  }
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) {
    error = lastError();
    return std::nullopt;
  }
  error.clear();
  FileInfo info;
  info.regular = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  if (info.regular)
    info.size = static_cast<std::uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  return info;
}

std::optional<std::vector<std::uint8_t>> readFileRange(const std::filesystem::path& path,
                                                       std::uint64_t offset, std::size_t count,
                                                       std::error_code& error) {
  FileHandle file(openForReading(path, error));
  if (!file.valid()) return std::nullopt;
  LARGE_INTEGER position{};
  position.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file.get(), position, nullptr, FILE_BEGIN)) {
    error = lastError();
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  while (filled < count) {
    const auto got = readSome(file.get(), path, bytes.data() + filled, count - filled, error);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    filled += *got;
  }
  error.clear();
  bytes.resize(filled);
  return bytes;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::error_code& error) {
  FileHandle file(openForReading(path, error));
  if (!file.valid()) return std::nullopt;
  std::string content;
  std::uint8_t buffer[8192];
  for (;;) {
    const auto got = readSome(file.get(), path, buffer, sizeof buffer, error);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    content.append(reinterpret_cast<const char*>(buffer), *got);
  }
  error.clear();
  return content;
}

std::FILE* openStream(const std::filesystem::path& path, const char* mode) {
  // The mode is ASCII: widened unit by unit.
  std::wstring wideMode;
  for (const char* c = mode; *c != '\0'; ++c) wideMode.push_back(static_cast<wchar_t>(*c));
  return _wfopen(path.c_str(), wideMode.c_str());
}

bool isMissing(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory;
}

}  // namespace qev::os
