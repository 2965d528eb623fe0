// One sound: its pack entry, its voice, and the decoder that streams the
// entry into the voice through three rotating PCM buffers. The worker opens
// and refills it; the host's main thread shapes it under the table lock.
#pragma once

#include <vorbis/vorbisfile.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/xaudio2.h"
#include "sound/pack_stream.h"
#include "sound/start_signal.h"
#include "sound/voice_callback.h"
#if !QEV_HOST_32BIT
#include "sound/emitter_defaults.h"
#endif

class SoundPack;

class SoundInstance {
 public:
  SoundInstance(std::uint32_t packId, bool loop, std::int32_t soundId);
  ~SoundInstance();
  SoundInstance(const SoundInstance&) = delete;
  SoundInstance& operator=(const SoundInstance&) = delete;

  // On the worker. open opens the stream and creates the voice (the
  // creator is then answered); queueFirstBuffers queues the first three
  // buffers; refill queues the next one and tells whether the sound is to be
  // destroyed (stopped, or at its natural end). All raise SoundException.
  void open(IXAudio2& xaudio, const SoundPack& pack, SoundCommandQueue& queue);
  void queueFirstBuffers();
  bool refill();

  const std::uint32_t packId;
  const bool loop;
  const std::int32_t soundId;
  const std::shared_ptr<StartSignal> startSignal = std::make_shared<StartSignal>();

  // Set by the worker as it opens the sound, before it signals, then fixed.
  bool started = false;
  IXAudio2SourceVoice* voice = nullptr;
  std::uint32_t channels = 0;

  // Set by the host's main thread (or the worker at the natural end), read
  // by the worker without a lock.
  std::atomic<bool> stopping{false};

  // The host's main thread only, under the table lock.
  float volume = 1.0f;
  float pitch = 1.0f;
#if !QEV_HOST_32BIT
  X3DAUDIO_EMITTER emitter = emitterAtOrigin();
#endif

 private:
  std::uint32_t fill();
  void submit(std::uint32_t filled);
  void advance() { next_ = (next_ + 1) % buffers_.size(); }
  std::uint32_t capacity() const;

  PackStream stream_;
  OggVorbis_File decoder_{};
  bool decoderOpen_ = false;
  bool producedSinceRewind_ = false;
  std::array<std::vector<char>, 3> buffers_;
  std::size_t next_ = 0;
  XAUDIO2_BUFFER record_{};
  WAVEFORMATEX format_{};
  std::unique_ptr<VoiceCallback> callback_;
};
