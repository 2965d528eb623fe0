#include "tools/common/tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tools {
namespace {

FileError lastError() { return FileError{std::strerror(errno)}; }

// Windows refuses to open a folder as "Permission denied": it is told as the
// folder it is, as on other systems.
FileError openError(const std::filesystem::path& path) {
  const int error = errno;
  std::error_code ignored;
  if (error == EACCES && std::filesystem::is_directory(path, ignored))
    return FileError{std::strerror(EISDIR)};
  return FileError{std::strerror(error)};
}

// The system's calls on a file descriptor. Windows opens through the wide
// path and in binary mode: its C runtime would otherwise turn line ends.
#ifdef _WIN32
using FileStatus = struct _stat64;
int openFile(const std::filesystem::path& path, int flags) {
  return ::_wopen(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int statusOf(int fd, FileStatus& status) { return ::_fstat64(fd, &status); }
int readSome(int fd, void* bytes, std::size_t count) {
  return ::_read(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
int writeSome(int fd, const void* bytes, std::size_t count) {
  return ::_write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}
int closeFile(int fd) { return ::_close(fd); }
void removeFile(const std::filesystem::path& path) { ::_wunlink(path.c_str()); }
#else
using FileStatus = struct stat;
int openFile(const std::filesystem::path& path, int flags) {
  return ::open(path.c_str(), flags | O_CLOEXEC, 0666);
}
int statusOf(int fd, FileStatus& status) { return ::fstat(fd, &status); }
ssize_t readSome(int fd, void* bytes, std::size_t count) { return ::read(fd, bytes, count); }
ssize_t writeSome(int fd, const void* bytes, std::size_t count) {
  return ::write(fd, bytes, count);
}
int closeFile(int fd) { return ::close(fd); }
void removeFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }
#endif

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) closeFile(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now, so a failure the close reports (a delayed write) is seen.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return closeFile(fd) == 0;
  }

 private:
  int fd_;
};

// What tells one file from every other: its device and its number there.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t number = 0;
  bool operator==(const FileIdentity&) const = default;
};

#ifdef _WIN32
std::optional<FileIdentity> identityOfHandle(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(file, &information) == 0) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  // Reading attributes needs no access to the data, and the backup flag
  // opens folders too.
  HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  const auto identity = identityOfHandle(file);
  CloseHandle(file);
  return identity;
}

// A console or a pipe has no file's identity.
std::optional<FileIdentity> identityOfStream(int fd) {
  const auto file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  return identityOfHandle(file);
}

// Windows reads and writes a standard stream as text, turning CR LF into LF
// and back and ending at a Ctrl-Z: a chunk or a script passes as it is.
void useBinaryMode(int fd) { ::_setmode(fd, _O_BINARY); }
#else
FileIdentity identityFrom(const struct stat& status) {
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return identityFrom(status);
}

std::optional<FileIdentity> identityOfStream(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return std::nullopt;
  return identityFrom(status);
}

// POSIX streams carry bytes as they are.
void useBinaryMode(int) {}
#endif

constexpr int kStandardInput = 0;
constexpr int kStandardOutput = 1;

bool streamIs(int fd, const std::string& path) {
  const auto stream = identityOfStream(fd);
  return stream && stream == identityOf(operandPath(path));
}

// Everything left to read from the descriptor.
std::variant<std::vector<std::uint8_t>, FileError> readAll(int fd) {
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    const auto got = readSome(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

std::optional<FileError> writeAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto wrote = writeSome(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return wrote < 0 ? lastError() : FileError{std::strerror(EIO)};
    done += static_cast<std::size_t>(wrote);
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path operandPath(const std::string& operand) {
  return std::filesystem::path(std::u8string(operand.begin(), operand.end()));
}

std::variant<std::vector<std::uint8_t>, FileError> readWholeFile(const std::string& path) {
  Descriptor file(openFile(operandPath(path), O_RDONLY));
  if (file.get() < 0) return openError(operandPath(path));
  FileStatus status{};
  if (statusOf(file.get(), status) != 0) return lastError();
  if (S_ISDIR(status.st_mode)) return FileError{std::strerror(EISDIR)};
  return readAll(file.get());
}

std::optional<FileError> writeWholeFile(const std::string& path,
                                        std::span<const std::uint8_t> bytes) {
  const std::filesystem::path filePath = operandPath(path);
  Descriptor file(openFile(filePath, O_WRONLY | O_CREAT | O_TRUNC));
  if (file.get() < 0) return openError(filePath);
  if (const auto error = writeAll(file.get(), bytes)) {
    file.close();
    removeFile(filePath);
    return error;
  }
  if (!file.close()) {
    const FileError error = lastError();
    removeFile(filePath);
    return error;
  }
  return std::nullopt;
}

bool sameFile(const std::string& a, const std::string& b) {
  const auto first = identityOf(operandPath(a));
  return first && first == identityOf(operandPath(b));
}

const std::string* inputNamedBy(const std::string& output, std::span<const std::string> inputs) {
  const auto named = std::find_if(inputs.begin(), inputs.end(), [&](const std::string& input) {
    return sameFile(output, input);
  });
  return named == inputs.end() ? nullptr : &*named;
}

bool namesStandardStream(const std::string& operand) { return operand == "-"; }

std::string standardStreamRefused(std::string_view what) {
  return std::string(what) + " ('-'): name a file (./- for one called -)";
}

std::variant<std::vector<std::uint8_t>, FileError> readStandardInput() {
  useBinaryMode(kStandardInput);
  return readAll(kStandardInput);
}

std::optional<FileError> writeStandardOutput(std::span<const std::uint8_t> bytes) {
  std::cout.flush();
  useBinaryMode(kStandardOutput);
  return writeAll(kStandardOutput, bytes);
}

bool standardInputIs(const std::string& path) { return streamIs(kStandardInput, path); }
bool standardOutputIs(const std::string& path) { return streamIs(kStandardOutput, path); }

}  // namespace tools
