#include <windows.h>

#include "platform/os/native_system.h"
#include "platform/os/path_text.h"
// After windows.h, which it needs.
#include <shlobj.h>

#include <string>
#include <vector>

namespace qev::os::native {
namespace {

// The shell's folder query of the older systems too, which the 32-bit
// host ran on: the folder's current value (where the user moved it), as
// UTF-16, so any user name holds.
std::optional<std::filesystem::path> shellFolder(int csidl) {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) ||
      folder[0] == L'\0')
    return std::nullopt;
  return std::filesystem::path(folder);
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder() { return shellFolder(CSIDL_PERSONAL); }

std::optional<std::filesystem::path> applicationDataFolder() { return shellFolder(CSIDL_APPDATA); }

std::filesystem::path executablePath() {
  // Paths may exceed MAX_PATH; the buffer grows until the name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  while (true) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::filesystem::path(buffer.data(), buffer.data() + length);
    if (buffer.size() >= 32768) return {};
    buffer.resize(buffer.size() * 2);
  }
}

// A name without a folder makes the version calls search for the file as
// the loader searches for a module: the executable's folder first.
std::optional<FileVersion> searchedFileVersion(std::string_view fileName) {
  const std::wstring name = pathFromText(fileName).native();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  if (size == 0) return std::nullopt;
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(name.c_str(), 0, size, info.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) ||
      fixed == nullptr || fixedSize < sizeof(VS_FIXEDFILEINFO) ||
      fixed->dwSignature != VS_FFI_SIGNATURE)
    return std::nullopt;
  return FileVersion{HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                     HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS)};
}

}  // namespace qev::os::native
