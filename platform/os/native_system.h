// The system's own answers behind os.h, before any setting of the stand-in
// host replaces them: one implementation per platform (native_system.cpp
// for POSIX, native_system_win32.cpp for Windows).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/os/os.h"

namespace qev::os::native {

std::optional<std::filesystem::path> documentsFolder();
std::optional<std::filesystem::path> applicationDataFolder();

// The running program's executable; empty when it cannot be found.
std::filesystem::path executablePath();

// The file version of the file the loader's module search finds by this
// name; none when there is no such file or it has no version.
std::optional<FileVersion> searchedFileVersion(std::string_view fileName);

}  // namespace qev::os::native
