// The sound functions other gauges and modules in the host process call.
// They drive the module's engine on the host's main thread.
#pragma once

#include <cstdint>

// Callers find them under the platform compiler's decorated names for these
// signatures, the names their own compiler gives the declarations below. On
// Linux that is this compiler's C++ name (exports.map); a Windows caller's
// compiler decorates them its own way, so there they have plain C names that
// exports.def exports under the Windows decoration.
#ifdef _WIN32
#define QEV_SOUND_EXPORT extern "C"
#else
#define QEV_SOUND_EXPORT __attribute__((visibility("default")))
#endif

// A new sound of this pack entry, opened before this returns; 0 when the
// engine is not running or kMaxLiveSounds sounds live.
QEV_SOUND_EXPORT std::int32_t S_CreateSoundOgg(std::uint32_t packId, bool loop);
QEV_SOUND_EXPORT void S_Play(std::int32_t soundId);
QEV_SOUND_EXPORT void S_Stop(std::int32_t soundId);
