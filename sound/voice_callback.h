// A sound's voice callback: every finished buffer asks the worker to refill.
#pragma once

#include <cstdint>

#include "platform/audio/xaudio2.h"
#include "sound/sound_command_queue.h"

class VoiceCallback final : public IXAudio2VoiceCallback {
 public:
  VoiceCallback(std::int32_t soundId, SoundCommandQueue& queue)
      : soundId_(static_cast<std::uint32_t>(soundId)), queue_(queue) {}
  virtual ~VoiceCallback() = default;

  void STDMETHODCALLTYPE OnVoiceProcessingPassStart(UINT32) override {}
  void STDMETHODCALLTYPE OnVoiceProcessingPassEnd() override {}
  void STDMETHODCALLTYPE OnStreamEnd() override {}
  void STDMETHODCALLTYPE OnBufferStart(void*) override {}
  // Runs on the audio engine's own thread, which no exception may reach.
  // Without memory for the id this refill is lost; each buffer still queued
  // asks again as it ends.
  void STDMETHODCALLTYPE OnBufferEnd(void*) noexcept override {
    try {
      queue_.push(soundId_);
    } catch (...) {
    }
  }
  void STDMETHODCALLTYPE OnLoopEnd(void*) override {}
  void STDMETHODCALLTYPE OnVoiceError(void*, HRESULT) override {}

 private:
  std::uint32_t soundId_;
  SoundCommandQueue& queue_;
};
