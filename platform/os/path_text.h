// Paths and the UTF-8 text the module shows them in. On Windows a path is
// UTF-16, as the system gives it (the module's file, the Documents folder)
// and as the wide calls open it; it becomes text only to be shown (a
// message, a trace, the script's chunk name), never to be opened again.
// Elsewhere a path is bytes, shown and taken as they are.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qev::os {

// The path as UTF-8 text. On Windows a unit that pairs with none shows as
// U+FFFD; this never fails.
std::string pathText(const std::filesystem::path& path);

// The path a UTF-8 text names, such as an argument of the command line.
std::filesystem::path pathFromText(std::string_view text);

}  // namespace qev::os
