// The system's dynamic loader as the stand-in host uses it: one
// implementation per platform (module_loader.cpp for POSIX,
// module_loader_win32.cpp for Windows).
#pragma once

#include <filesystem>
#include <string>

namespace simhost::loader {

// Loads exactly this file, resolving every import now; null, with the
// loader's reason in `why`, when it does not load.
void* open(const std::filesystem::path& file, std::string& why);

// The address of an exported symbol; null when there is none.
void* symbol(void* module, const char* name);

void close(void* module);

}  // namespace simhost::loader
