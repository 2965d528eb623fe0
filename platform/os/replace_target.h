// Where a file that is replaced whole (written beside it, then renamed over
// it) must go, and whether it may be replaced at all. A symbolic link is
// followed, so the link stays a link and its target gets the new content;
// a file the user has protected from writing is left alone, as an open for
// writing would be refused.
#pragma once

#include <filesystem>
#include <optional>

namespace qev::os {

// The file the chain of links at `path` ends at (the path itself when it is
// no link); none when the chain loops or cannot be read.
std::optional<std::filesystem::path> replacementTarget(const std::filesystem::path& path);

// True when `path` exists and this user may not write it: no write
// permission for anyone (a read-only file) or none for this user.
bool isWriteProtected(const std::filesystem::path& path);

}  // namespace qev::os
