// The sound functions other gauges and modules in the host process call.
// They drive the module's engine on the host's main thread.
#pragma once

#include <cstdint>

// On Windows the module's exports.def names what is exported.
#ifdef _WIN32
#define QEV_SOUND_EXPORT extern "C"
#else
#define QEV_SOUND_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// A new sound of this pack entry, opened before this returns; 0 when the
// engine is not running or kMaxLiveSounds sounds live.
QEV_SOUND_EXPORT std::int32_t S_CreateSoundOgg(std::uint32_t packId, bool loop);
QEV_SOUND_EXPORT void S_Play(std::int32_t soundId);
QEV_SOUND_EXPORT void S_Stop(std::int32_t soundId);
