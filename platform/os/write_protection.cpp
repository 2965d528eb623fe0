// Whether a file may be replaced, from its POSIX mode and this user's access.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/replace_target.h"

namespace qev::os {

bool isWriteProtected(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  // The read-only attribute binds every user, the administrator included;
  // write bits that are all clear stand for it here.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::access(path.c_str(), W_OK) != 0;
}

}  // namespace qev::os
