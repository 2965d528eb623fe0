#include "installer/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/replace_target.h"

namespace {

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Replacing a file must not widen or narrow who may read it. A mode that
// cannot be copied leaves the new file with the default one: the content is
// what matters, so that alone does not fail the write.
void keepPermissions(int fd, const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    static_cast<void>(::fchmod(fd, old.st_mode & 07777));
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

std::filesystem::path temporaryFileFor(const std::filesystem::path& target) {
  std::filesystem::path temporary = target;
  temporary += ".qevtmp";
  return temporary;
}

WriteResult replaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
  // A link stays a link: what it points at gets the new content. A file
  // the user protected from writing is not replaced behind their back.
  const std::optional<std::filesystem::path> resolved = qev::os::replacementTarget(path);
  if (!resolved || qev::os::isWriteProtected(*resolved)) return WriteResult::CannotOpen;
  const std::filesystem::path& target = *resolved;
  const std::filesystem::path temporary = temporaryFileFor(target);
  // A temporary file left by an interrupted run is ours to drop; creating the
  // new one exclusively never writes through anything else at that name.
  static_cast<void>(::unlink(temporary.c_str()));
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return WriteResult::CannotOpen;

  keepPermissions(fd, target);
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    static_cast<void>(::unlink(temporary.c_str()));
    return WriteResult::WriteFailed;
  }
  return WriteResult::Written;
}
