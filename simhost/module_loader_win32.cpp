#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>

#include "simhost/module_loader.h"

namespace simhost::loader {
namespace {

// The first DLL the module imports that is neither loaded nor found where
// the loader looks for it (the module's folder, then the usual search); none
// when every one is found or the imports cannot be read. The module is
// mapped without its imports for this.
std::optional<std::string> firstMissingImport(const std::filesystem::path& full) {
  HMODULE image = LoadLibraryExW(full.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (image == nullptr) return std::nullopt;
  const auto* base = reinterpret_cast<const unsigned char*>(image);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::optional<std::string> missing;
  if (directory.VirtualAddress != 0) {
    for (const auto* entry =
             reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0 && !missing; ++entry) {
      const char* name = reinterpret_cast<const char*>(base + entry->Name);
      if (GetModuleHandleA(name) != nullptr) continue;
      if (std::filesystem::exists(full.parent_path() / name)) continue;
      if (HMODULE found = LoadLibraryExA(name, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        FreeLibrary(found);
        continue;
      }
      missing = name;
    }
  }
  FreeLibrary(image);
  return missing;
}

// The machine a PE file is built for, from its headers; none for a file
// that is not one.
std::optional<std::uint16_t> machineOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  if (!in.read(reinterpret_cast<char*>(&dos), sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE)
    return std::nullopt;
  DWORD signature = 0;
  IMAGE_FILE_HEADER header{};
  if (!in.seekg(dos.e_lfanew) || !in.read(reinterpret_cast<char*>(&signature), sizeof signature) ||
      signature != IMAGE_NT_SIGNATURE || !in.read(reinterpret_cast<char*>(&header), sizeof header))
    return std::nullopt;
  return header.Machine;
}

constexpr const char* kHostWidth = sizeof(void*) == 8 ? "64-bit" : "32-bit";

// The loader's error, with what it means for a module.
std::string failure(const std::filesystem::path& full, DWORD error) {
  std::string why = "error " + std::to_string(error);
  switch (error) {
    case ERROR_MOD_NOT_FOUND:
      if (!std::filesystem::exists(full)) return why + " (no such file)";
      if (auto missing = firstMissingImport(full))
        return why + " (a DLL the module needs is missing: " + *missing + ")";
      return why + " (a DLL the module needs is missing)";
    case ERROR_BAD_EXE_FORMAT: {
      const auto machine = machineOf(full);
      if (machine == IMAGE_FILE_MACHINE_I386 || machine == IMAGE_FILE_MACHINE_AMD64)
        return why + " (a " +
               (machine == IMAGE_FILE_MACHINE_I386 ? std::string("32-bit") : "64-bit") +
               " module, and this host is " + kHostWidth + ")";
      return why + " (not a Windows DLL for this " + kHostWidth + " host)";
    }
    default: return why;
  }
}

}  // namespace

void* open(const std::filesystem::path& file, std::string& why) {
  // The full path, so the loader takes exactly this file; the altered
  // search finds the module's own imports beside it first, then where the
  // host's are (SimConnect.dll beside the host).
  const std::filesystem::path full = std::filesystem::absolute(file);
  HMODULE module = LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module == nullptr) why = failure(full, GetLastError());
  return module;
}

void* symbol(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void close(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace simhost::loader
