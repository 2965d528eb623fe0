// One audio engine object: its voices, its mastering voice and its audio
// thread, which mixes every started source voice into the device output and
// calls the voices' callbacks.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/audio/xaudio2.h"

namespace xaudio2_host {

class SourceVoice;
class MasteringVoice;

// Created with one reference and freed by the last Release.
class AudioEngine final : public IXAudio2 {
 public:
  AudioEngine() = default;

  UINT32 AddRef() override;
  UINT32 Release() override;
  HRESULT GetDeviceCount(UINT32* count) override;
  HRESULT GetDeviceDetails(UINT32 index, XAUDIO2_DEVICE_DETAILS* details) override;
  HRESULT Initialize(UINT32 flags, UINT32 processor) override;
  HRESULT CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format, UINT32 flags,
                            float maxFrequencyRatio, IXAudio2VoiceCallback* callback,
                            const XAUDIO2_VOICE_SENDS* sends,
                            const XAUDIO2_EFFECT_CHAIN* effects) override;
  HRESULT CreateMasteringVoice(IXAudio2MasteringVoice** voice, UINT32 inputChannels,
                               UINT32 inputSampleRate, UINT32 flags, UINT32 deviceIndex,
                               const XAUDIO2_EFFECT_CHAIN* effects) override;

  // Called by the voices, under the engine lock.
  std::recursive_mutex& lock() { return lock_; }
  // Deletion waits for the end of the pass when called during one.
  void destroySourceVoice(SourceVoice* voice);
  void destroyMasteringVoice();
  bool isMaster(IXAudio2Voice* voice) const;
  std::uint32_t outputChannels() const { return config_.channels; }
  std::uint32_t outputRate() const { return config_.sampleRate; }

  // Control API.
  void pump(std::uint64_t frames);
  // Read without a lock: config_ does not change once Initialize has succeeded.
  bool realTime() const { return config_.realTime; }
  void describeVoices(std::vector<VoiceInfo>& out);
  std::optional<float> masterVolume();

 private:
  // Private so the object is deleted only through Release.
  ~AudioEngine();
  void audioThreadMain();
  void processFrames(std::uint64_t frames);
  void pass(std::uint32_t frames);

  std::atomic<UINT32> refs_{1};
  bool initialised_ = false;
  DeviceConfig config_;

  // Recursive: voices call back into the engine under this same lock, from within a pass that
  // already holds it.
  std::recursive_mutex lock_;
  std::vector<SourceVoice*> voices_;
  std::vector<SourceVoice*> playing_;  // the voices of the pass in progress
  // Voices destroyed from a callback during the pass, deleted once it ends.
  std::vector<SourceVoice*> destroyedInPass_;
  // True only while a pass runs, under lock_.
  bool inPass_ = false;
  MasteringVoice* master_ = nullptr;
  std::vector<float> mix_;

  std::thread thread_;
  std::mutex threadLock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  bool quit_ = false;
  // Frames asked for by pump() and frames finished by the thread, both cumulative and guarded by
  // threadLock_.
  std::uint64_t requested_ = 0;
  std::uint64_t processed_ = 0;
};

}  // namespace xaudio2_host
