// One source voice: a queue of submitted 16-bit PCM buffers, played in order
// while the voice is started, resampled by the frequency ratio and mixed
// through its volume and output matrix.
#pragma once

#include <deque>
#include <vector>

#include "platform/audio/audio_host.h"
#include "platform/audio/xaudio2.h"

namespace xaudio2_host {

class AudioEngine;

class SourceVoice final : public IXAudio2SourceVoice {
 public:
  SourceVoice(AudioEngine& engine, const WAVEFORMATEX& format, float maxFrequencyRatio,
              IXAudio2VoiceCallback* callback);
  virtual ~SourceVoice() = default;

  HRESULT SetVolume(float volume, UINT32 operationSet) override;
  void GetVolume(float* volume) override;
  HRESULT SetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                          UINT32 destinationChannels, const float* levels,
                          UINT32 operationSet) override;
  void DestroyVoice() override;
  HRESULT Start(UINT32 flags, UINT32 operationSet) override;
  HRESULT Stop(UINT32 flags, UINT32 operationSet) override;
  HRESULT SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer, const XAUDIO2_BUFFER_WMA* wma) override;
  HRESULT FlushSourceBuffers() override;
  void GetState(XAUDIO2_VOICE_STATE* state) override;
  HRESULT SetFrequencyRatio(float ratio, UINT32 operationSet) override;

  // On the audio thread, under the engine lock: adds this pass's frames to
  // the interleaved output. Callbacks run from here.
  void render(float* output, std::uint32_t frames);
  void markDestroyed() { destroyed_ = true; }
  bool destroyed() const { return destroyed_; }
  VoiceInfo describe() const;

 private:
  struct Queued {
    const BYTE* data;
    std::uint32_t frames;
    UINT32 flags;
    void* context;
    bool begun;
  };

  float sample(const Queued& buffer, std::uint32_t frame, std::uint32_t channel) const;
  // Mixes `count` frames of `buffer` from `first` on, as they stand: the
  // path of a voice at unit pitch on a whole frame, with nothing to
  // interpolate.
  void mixFrames(const Queued& buffer, std::uint32_t first, std::uint32_t count, float* output);
  // Adds one frame, per source channel in frame_, through the matrix.
  void mixFrame(float* output, std::uint32_t outChannels);
  // Ends the front buffer; false when a callback destroyed the voice.
  bool finishFront();
  bool deliverFlushed();

  AudioEngine& engine_;
  std::uint64_t serial_;
  WAVEFORMATEX format_;
  float maxFrequencyRatio_;
  IXAudio2VoiceCallback* callback_;
  bool started_ = false;
  bool destroyed_ = false;
  float volume_ = 1.0f;
  float frequencyRatio_ = 1.0f;
  std::vector<float> matrix_;
  std::vector<float> frame_;  // one source frame, kept so a pass allocates nothing
  std::deque<Queued> queue_;
  std::vector<void*> flushed_;  // contexts whose buffer end is still to be told
  double position_ = 0;         // frames into the front buffer
  std::uint64_t samplesPlayed_ = 0;
  std::vector<SubmittedBuffer> submitted_;
};

}  // namespace xaudio2_host
