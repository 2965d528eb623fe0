#include "sound/sound_failure_report.h"

#include <string>

#include "platform/os/diagnostics.h"

// An empty pack is told once by its load, and the audio engine's own
// failures are none of the maker's doing: only the pack's entries are told.
void SoundFailureReport::report(SoundFailure failure, std::uint32_t packId) {
  const char* what = nullptr;
  switch (failure) {
    case SoundFailure::MissingEntry: what = " not found"; break;
    case SoundFailure::StreamRefused:
      what = " is not an Ogg Vorbis stream the decoder can open";
      break;
    default: return;
  }
  {
    std::lock_guard guard(lock_);
    if (!told_.emplace(failure, packId).second) return;
  }
  qev::os::diagnostic("sound pack entry " + std::to_string(packId) + what);
}
