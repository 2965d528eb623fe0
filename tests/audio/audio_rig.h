// A pumped audio engine with its mastering voice, and the mixed output it
// produced.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/audio/xaudio2.h"

// The constructor resets and configures the host before COM and the engine come up. The destructor
// clears the sink and releases in reverse order, then resets again, so each rig starts without the
// voices or output of an earlier one.
struct AudioRig {
  explicit AudioRig(xaudio2_host::DeviceConfig config = {}) {
    xaudio2_host::reset();
    xaudio2_host::configure(config);
    // COM must be up before CoCreateInstance; without it the engine creation test gets
    // CO_E_NOTINITIALIZED.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_EQ(CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2,
                               reinterpret_cast<void**>(&xaudio)),
              S_OK);
    EXPECT_EQ(xaudio->Initialize(0, XAUDIO2_ANY_PROCESSOR), S_OK);
    EXPECT_EQ(xaudio->CreateMasteringVoice(&master), S_OK);
    // Each delivery appends frames × channels interleaved floats under the lock that takeOutput
    // also takes.
    xaudio2_host::setOutputSink(
        [this](const float* samples, std::size_t frames, std::uint32_t channels, std::uint32_t) {
          std::lock_guard guard(lock);
          output.insert(output.end(), samples, samples + frames * channels);
        });
  }

  ~AudioRig() {
    xaudio2_host::setOutputSink(nullptr);
    if (master != nullptr) master->DestroyVoice();
    xaudio->Release();
    CoUninitialize();
    xaudio2_host::reset();
  }

  IXAudio2SourceVoice* voice(std::uint16_t channels, std::uint32_t rate = 44100,
                             IXAudio2VoiceCallback* callback = nullptr) {
    // For 16-bit PCM the block align is 2 bytes per channel and the bytes per second are rate ×
    // block align, so stereo at 44100 gives 4 and 176400.
    const WAVEFORMATEX format{WAVE_FORMAT_PCM,
                              channels,
                              rate,
                              rate * 2u * channels,
                              static_cast<WORD>(2 * channels),
                              16,
                              0};
    IXAudio2SourceVoice* created = nullptr;
    // 4.0 is the voice's maximum frequency ratio, the limit that the clamping test checks.
    EXPECT_EQ(xaudio->CreateSourceVoice(&created, &format, 0, 4.0f, callback), S_OK);
    return created;
  }

  std::vector<float> takeOutput() {
    std::lock_guard guard(lock);
    // Hands back what was mixed since the last call and leaves the buffer empty.
    return std::exchange(output, {});
  }

  IXAudio2* xaudio = nullptr;
  IXAudio2MasteringVoice* master = nullptr;
  std::mutex lock;
  std::vector<float> output;
};

inline HRESULT submit(IXAudio2SourceVoice* voice, const std::vector<std::int16_t>& samples,
                      UINT32 flags = 0, void* context = nullptr) {
  XAUDIO2_BUFFER buffer{};
  buffer.Flags = flags;
  // Each sample is two bytes; the buffer points into the caller's vector without copying it.
  buffer.AudioBytes = static_cast<UINT32>(samples.size() * 2);
  buffer.pAudioData = reinterpret_cast<const BYTE*>(samples.data());
  buffer.pContext = context;
  return voice->SubmitSourceBuffer(&buffer);
}
