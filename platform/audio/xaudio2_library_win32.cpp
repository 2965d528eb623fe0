#include "platform/audio/xaudio2_library_win32.h"

#include <string>

namespace qev::audio {
namespace {

constexpr wchar_t kLibraryName[] = L"xaudio2_9.dll";

struct Library {
  HMODULE module = nullptr;
  bool loadedByHost = false;
};

// The copy the host already loaded, if any: the module then plays through
// the engine the host plays through (the stand-in host loads its stand-in
// this way). Otherwise only the system folder's copy: the loader's search
// would also take a library of that name planted beside the host or in its
// working folder. Either reference is held for the life of the process.
Library find() {
  Library library;
  if (GetModuleHandleExW(0, kLibraryName, &library.module)) {
    library.loadedByHost = true;
    return library;
  }
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return library;
  const std::wstring path = std::wstring(folder, length) + L"\\" + kLibraryName;
  library.module = LoadLibraryW(path.c_str());
  return library;
}

const Library& library() {
  static const Library found = find();
  return found;
}

}  // namespace

FARPROC xaudio2Export(const char* name) {
  return library().module == nullptr ? nullptr : GetProcAddress(library().module, name);
}

bool xaudio2LoadedByHost() { return library().loadedByHost; }

}  // namespace qev::audio
