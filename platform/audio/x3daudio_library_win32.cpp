#include "platform/audio/x3daudio_library_win32.h"

#include <string>

namespace qev::audio {
namespace {

constexpr wchar_t kLibraryName[] = L"x3daudio1_7.dll";

// The copy the host already loaded, if any (the stand-in host loads its
// stand-in this way). Otherwise only the system folder's copy: the loader's
// search would also take a library of that name planted beside the host or
// in its working folder. Either reference is held for the life of the
// process.
HMODULE find() {
  HMODULE module = nullptr;
  if (GetModuleHandleExW(0, kLibraryName, &module)) return module;
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\" + kLibraryName;
  return LoadLibraryW(path.c_str());
}

}  // namespace

FARPROC x3daudioExport(const char* name) {
  static const HMODULE library = find();
  return library == nullptr ? nullptr : GetProcAddress(library, name);
}

}  // namespace qev::audio
