#include "simhost/output_place.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace simhost {
namespace {

namespace fs = std::filesystem;

// As many links as the system itself follows in one path before it gives up.
constexpr int kMaxLinks = 40;

// The path with every folder's link resolved, so two spellings of one new
// file compare equal.
fs::path resolvedPath(const fs::path& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

std::optional<OutputPlace> outputPlace(const fs::path& given, std::string& reason) {
  if (namesStandardOutput(given)) return OutputPlace{OutputKind::StandardOutput, {}};
  std::error_code error;
  const fs::path absolute = fs::absolute(given, error);
  if (error) {
    reason = error.message();
    return std::nullopt;
  }
  // What the path leads to, through its links. Not found is a new file.
  switch (fs::status(absolute, error).type()) {
    case fs::file_type::regular:
    case fs::file_type::not_found: break;
    case fs::file_type::directory: reason = std::strerror(EISDIR); return std::nullopt;
    case fs::file_type::none: reason = error.message(); return std::nullopt;
    default: return OutputPlace{OutputKind::InPlace, absolute};
  }
  // The file is staged beside the link's target: renamed over the link, the
  // output would replace the link and leave its target as it was.
  fs::path target = absolute;
  for (int links = 0; fs::symlink_status(target, error).type() == fs::file_type::symlink; ++links) {
    if (links == kMaxLinks) {
      reason = std::strerror(ELOOP);
      return std::nullopt;
    }
    const fs::path next = fs::read_symlink(target, error);
    if (error) {
      reason = error.message();
      return std::nullopt;
    }
    target = target.parent_path() / next;  // an absolute `next` replaces the whole path
  }
  return OutputPlace{OutputKind::Staged, target};
}

bool sameOutputFile(const OutputPlace& a, const OutputPlace& b) {
  if (a.kind == OutputKind::StandardOutput || b.kind == OutputKind::StandardOutput)
    return a.kind == b.kind;
  std::error_code error;
  if (fs::exists(a.path, error) && fs::exists(b.path, error)) {
    const bool same = fs::equivalent(a.path, b.path, error);
    return same && !error;
  }
  return resolvedPath(a.path) == resolvedPath(b.path);
}

}  // namespace simhost
