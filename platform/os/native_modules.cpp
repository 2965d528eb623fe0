/*
 * Finds a loaded library by walking every loaded object's program headers, then takes a reference
 * to it with dlopen and RTLD_NOLOAD.
 */
#include "platform/os/native_modules.h"

#include <dlfcn.h>
#include <link.h>

namespace qev::os::native {

std::optional<std::filesystem::path> loadedModulePath(std::string_view fileName) {
  struct Search {
    std::string_view name;
    std::optional<std::filesystem::path> found;
  } search{fileName, std::nullopt};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) -> int {
        auto* s = static_cast<Search*>(data);
        // The main program comes with an empty name and is skipped, so it never matches.
        if (info->dlpi_name == nullptr || *info->dlpi_name == '\0') return 0;
        std::filesystem::path path(info->dlpi_name);
        if (path.filename() != s->name) return 0;
        s->found = std::filesystem::absolute(path);
        // Nonzero stops the walk at the first match.
        return 1;
      },
      &search);
  return search.found;
}

void* referenceModule(const std::filesystem::path& path) {
  return dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
}

void releaseModule(void* module) { dlclose(module); }

void* moduleSymbol(void* module, const char* symbol) { return dlsym(module, symbol); }

}  // namespace qev::os::native
