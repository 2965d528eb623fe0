#include "platform/audio/xaudio2_library_win32.h"

#include <string>

namespace qev::audio {
namespace {

// Only the system folder's copy: the loader's search would also take a
// library of that name planted beside the host or in its working folder.
HMODULE loadFromSystemFolder() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::wstring path = std::wstring(folder, length) + L"\\xaudio2_9.dll";
  return LoadLibraryW(path.c_str());
}

}  // namespace

FARPROC xaudio2Export(const char* name) {
  static const HMODULE library = loadFromSystemFolder();
  return library == nullptr ? nullptr : GetProcAddress(library, name);
}

}  // namespace qev::audio
