// The platform's audio library, xaudio2_9.dll, found on first use and kept
// for the life of the process. It is loaded at run time, not imported, so a
// system without it still loads the module, which then plays no sound.
#pragma once

#include <windows.h>

namespace qev::audio {

// The library's export of this name; null when the library or the export is
// missing.
FARPROC xaudio2Export(const char* name);

// True when the host had the library loaded before the module looked for it.
bool xaudio2LoadedByHost();

// The export as the function type the library gives it. The untyped pointer
// passes through void(*)(), the one function type a cast may go through.
template <typename Function>
Function xaudio2Function(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(xaudio2Export(name)));
}

}  // namespace qev::audio
