// The sound formats a source voice takes: XAudio2's limits
// (XAUDIO2_MAX_AUDIO_CHANNELS, XAUDIO2_MIN_SAMPLE_RATE and
// XAUDIO2_MAX_SAMPLE_RATE), which the stand-in keeps too. The sound-pack
// tool refuses a stream outside them: the module could never play it.
#pragma once

#include <cstdint>

namespace voice_format {

inline constexpr std::uint32_t kMaxChannels = 64;
inline constexpr std::uint32_t kMinRate = 1000;
inline constexpr std::uint32_t kMaxRate = 200000;

}  // namespace voice_format
