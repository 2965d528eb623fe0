#include <windows.h>

#include <string>
#include <vector>

#include "platform/os/native_modules.h"
#include "platform/os/text_encoding.h"

namespace qev::os::native {
namespace {

std::optional<std::filesystem::path> modulePath(HMODULE module) {
  std::vector<wchar_t> buffer(MAX_PATH);
  while (buffer.size() <= 32768) {
    const DWORD length =
        GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::filesystem::path(buffer.data(), buffer.data() + length);
    buffer.resize(buffer.size() * 2);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> loadedModulePath(std::string_view fileName) {
  // Module names are UTF-8 here and UTF-16 to the loader.
  const std::wstring name = wideFromUtf8(fileName);
  // A name with no folder matches only among loaded modules; one with a
  // folder part is no file name at all.
  if (name.empty() || name.find_first_of(L"\\/") != std::wstring::npos) return std::nullopt;
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, name.c_str(), &module))
    return std::nullopt;
  return modulePath(module);
}

void* referenceModule(const std::filesystem::path& path) {
  HMODULE module = nullptr;
  // Without the unchanged-count flag the module's count goes up, so it
  // stays loaded while the reference is held.
  if (!GetModuleHandleExW(0, path.c_str(), &module)) return nullptr;
  return module;
}

void releaseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

void* moduleSymbol(void* module, const char* symbol) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), symbol));
}

}  // namespace qev::os::native
