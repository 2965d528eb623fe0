// The device output: the sum of every source voice, scaled by its volume.
#pragma once

#include "platform/audio/xaudio2.h"

namespace xaudio2_host {

class AudioEngine;

class MasteringVoice final : public IXAudio2MasteringVoice {
 public:
  explicit MasteringVoice(AudioEngine& engine) : engine_(engine) {}
  virtual ~MasteringVoice() = default;

  HRESULT SetVolume(float volume, UINT32 operationSet) override;
  void GetVolume(float* volume) override;
  HRESULT SetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                          UINT32 destinationChannels, const float* levels,
                          UINT32 operationSet) override;
  void DestroyVoice() override;

  float volume() const { return volume_; }

 private:
  AudioEngine& engine_;
  float volume_ = 1.0f;
};

}  // namespace xaudio2_host
