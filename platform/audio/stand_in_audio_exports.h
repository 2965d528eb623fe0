// The controls the stand-in's Windows audio library (xaudio2_7.dll, beside
// the stand-in host) exports for the host that loaded it, as plain C
// functions: the host and the module's engine are different binaries there.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// audio_host.h's configure(), with the device's fields.
using QevStandInAudioConfigureFunction = void (*)(std::uint32_t sampleRate, std::uint32_t channels,
                                                  int realTime);
// audio_host.h's pump(): nonzero when an engine was pumped.
using QevStandInAudioPumpFunction = int (*)(std::uint64_t frames);
// audio_host.h's setOutputSink(); a null sink drops the output.
using QevStandInAudioSink = void (*)(void* context, const float* samples, std::size_t frames,
                                     std::uint32_t channels, std::uint32_t sampleRate);
using QevStandInAudioSetOutputSinkFunction = void (*)(QevStandInAudioSink sink, void* context);
}
