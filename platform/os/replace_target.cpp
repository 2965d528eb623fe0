#include "platform/os/replace_target.h"

#include <sys/stat.h>
#include <unistd.h>

namespace qev::os {

namespace {
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
}  // namespace

std::optional<std::filesystem::path> replacementTarget(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(current, error))) {
      return current;
    }
    const std::filesystem::path next = std::filesystem::read_symlink(current, error);
    if (error) return std::nullopt;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return std::nullopt;
}

bool isWriteProtected(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  // The read-only attribute binds every user, the administrator included;
  // write bits that are all clear stand for it here.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace qev::os
