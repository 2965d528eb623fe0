#include "platform/os/replace_target.h"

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

}  // namespace qev::os
