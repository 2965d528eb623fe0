// The platform's positioning library, x3daudio1_7.dll (X3DAudio 1.7, the
// companion of XAudio2 2.7), found on first use and kept for the life of the
// process. It is loaded at run time, not imported, so a system without it
// still loads the module, whose sounds then keep their plain output levels.
#pragma once

#include <windows.h>

namespace qev::audio {

// The library's export of this name; null when the library or the export is
// missing.
FARPROC x3daudioExport(const char* name);

// The export as the function type the library gives it. The untyped pointer
// passes through void(*)(), the one function type a cast may go through.
template <typename Function>
Function x3daudioFunction(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(x3daudioExport(name)));
}

}  // namespace qev::audio
