// The system's loader behind loaded_modules.h, for modules really loaded in
// the process: one implementation per platform (native_modules.cpp for
// POSIX, native_modules_win32.cpp for Windows).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace qev::os::native {

// The full path of the loaded module with this file name; none when no
// such module is loaded.
std::optional<std::filesystem::path> loadedModulePath(std::string_view fileName);

// A reference that keeps the loaded module at `path` loaded until
// releaseModule; null when it is not loaded. Nothing is loaded here.
void* referenceModule(const std::filesystem::path& path);
void releaseModule(void* module);

// The address of an exported symbol; null when there is none.
void* moduleSymbol(void* module, const char* symbol);

}  // namespace qev::os::native
