#include <windows.h>

#include "simhost/module_loader.h"

namespace simhost::loader {

void* open(const std::filesystem::path& file, std::string& why) {
  // The full path, so the loader takes exactly this file; the altered
  // search finds the module's own imports beside it first, then where the
  // host's are (SimConnect.dll beside the host).
  const std::filesystem::path full = std::filesystem::absolute(file);
  HMODULE module = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) why = "error " + std::to_string(GetLastError());
  return module;
}

void* symbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void close(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace simhost::loader
