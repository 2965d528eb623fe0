// Reading a text file the user names (a scenario): the whole file, or the
// reason it cannot be used, in words a user can act on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace simhost {

// The file's bytes; none, with the operating system's reason in `reason`
// ("Is a directory" for a folder), when it cannot be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& reason);

// True when `bytes` are text: valid UTF-8 (ASCII included) without NUL
// bytes. Otherwise `reason` says what is wrong and at which byte offset.
bool isText(std::string_view bytes, std::string& reason);

}  // namespace simhost
