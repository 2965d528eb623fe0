// The system's own answers behind os.h, before any setting of the stand-in
// host replaces them: one implementation per platform (native_system.cpp
// for POSIX, native_system_win32.cpp for Windows).
#pragma once

#include <filesystem>
#include <optional>

#include "platform/os/os.h"

namespace qev::os::native {

std::optional<std::filesystem::path> documentsFolder();
std::optional<std::filesystem::path> applicationDataFolder();

// The running program's executable; empty when it cannot be found.
std::filesystem::path executablePath();

// The file version of an executable or library; none when it has none.
std::optional<FileVersion> fileVersion(const std::filesystem::path& file);

}  // namespace qev::os::native
