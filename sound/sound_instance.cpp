/*
 * Streams one pack entry into an XAudio2 source voice. open points a PackStream at the entry's
 * bytes, opens it with the Vorbis decoder and creates a 16-bit PCM voice whose callback asks the
 * worker to refill. queueFirstBuffers then fills and submits the three buffers in turn. refill
 * reuses whichever buffer the voice has handed back, with next_ naming the buffer to fill. Each
 * failure raises a SoundException with its SoundFailure.
 */
#include "sound/sound_instance.h"

#include "sound/sound_exception.h"
#include "sound/sound_pack.h"

namespace {
// The largest frequency ratio the voice accepts, and so the upper bound for any pitch set on it.
constexpr float kMaxFrequencyRatio = 100.0f;
}

SoundInstance::SoundInstance(std::uint32_t packId, bool loop, std::int32_t soundId)
    : packId(packId), loop(loop), soundId(soundId) {
  // Sized once here; fill writes at most capacity() bytes into each buffer.
  for (auto& buffer : buffers_) buffer.resize(kStreamBufferBytes);
}

SoundInstance::~SoundInstance() {
  // Only a stream that ov_open_callbacks accepted has decoder state to free.
  if (decoderOpen_) ov_clear(&decoder_);
}

void SoundInstance::open(IXAudio2& xaudio, const SoundPack& pack, SoundCommandQueue& queue) {
  // The callback is made before any check can throw, and the voice below is given it, so each
  // finished buffer pushes this sound's id to the worker.
  callback_ = std::make_unique<VoiceCallback>(soundId, queue);
  // SoundFailureReport ignores EmptyPack, since the pack's load has already told of it.
  if (pack.empty()) throw SoundException(SoundFailure::EmptyPack, "File not found: ", packId);
  const auto entry = pack.find(packId);
  if (!entry) throw SoundException(SoundFailure::MissingEntry, "Failed to ov_open ogg: ", packId);
  // The stream points into the pack's own bytes, so those bytes must stay in place while this
  // sound decodes.
  stream_ = PackStream{pack.bytes(), entry->offset, entry->length, 0};
  if (ov_open_callbacks(&stream_, &decoder_, nullptr, 0, PackStream::callbacks()) != 0)
    throw SoundException(SoundFailure::StreamRefused, "Failed to ov_open_callbacks ogg: ", packId);
  // From here on the destructor must call ov_clear.
  decoderOpen_ = true;

  const vorbis_info* info = ov_info(&decoder_, -1);
  channels = static_cast<std::uint32_t>(info->channels);
  format_.wFormatTag = WAVE_FORMAT_PCM;
  format_.nChannels = static_cast<WORD>(channels);
  format_.nSamplesPerSec = static_cast<DWORD>(info->rate);
  format_.wBitsPerSample = 16;
  // The block is 16 bits per channel: stereo gives 4 bytes, and at 44100 Hz the average rate is
  // 44100 * 4 = 176400 bytes a second.
  format_.nBlockAlign = static_cast<WORD>(2 * channels);
  format_.nAvgBytesPerSec = format_.nSamplesPerSec * format_.nBlockAlign;
  format_.cbSize = 0;
#if !QEV_HOST_32BIT
  emitter.ChannelCount = channels;
#endif
  if (FAILED(xaudio.CreateSourceVoice(&voice, &format_, 0, kMaxFrequencyRatio, callback_.get(),
                                      nullptr, nullptr))) {
    // Resets the voice so that no later code treats the failed creation as a voice.
    voice = nullptr;
    throw SoundException(SoundFailure::VoiceRefused, "Failed to create s voice: ", packId);
  }
  // Set only once the voice exists.
  started = true;
}

void SoundInstance::queueFirstBuffers() {
  // Rewinds to the entry's start, so the first buffers play it from the beginning.
  ov_raw_seek(&decoder_, 0);
  for (std::size_t i = 0; i < buffers_.size(); ++i) {
    // A buffer that comes back short is marked as the end of the stream by submit.
    submit(fill());
    advance();
  }
}

bool SoundInstance::refill() {
  // A stopping sound asks to be destroyed without touching its voice.
  if (stopping) return true;
  XAUDIO2_VOICE_STATE state{};
  voice->GetState(&state);
  // With all three buffers still queued none is free, so there is nothing to fill yet.
  if (state.BuffersQueued >= buffers_.size()) return false;
  const std::uint32_t filled = fill();
  if (filled > 0) {
    submit(filled);
  } else if (state.BuffersQueued == 0) {
    stopping = true;
    return true;
  }
  advance();
  return false;
}

// A buffer holds whole frames: with five or seven channels the last few
// bytes stay unused.
std::uint32_t SoundInstance::capacity() const {
  // With five channels the block is 10 bytes, so kStreamBufferBytes % 10 bytes at the buffer's end
  // stay unused.
  return kStreamBufferBytes - kStreamBufferBytes % format_.nBlockAlign;
}

// Decodes into the next buffer until it is full or the data end. A looping
// sound reads on from its start, so the loop joins without a gap; one whose
// stream gave nothing since the last return to the start, or cannot return
// to it, stops filling like a sound that does not loop.
std::uint32_t SoundInstance::fill() {
  char* buffer = buffers_[next_].data();
  const std::uint32_t full = capacity();
  std::uint32_t filled = 0;
  while (filled < full) {
    int section = 0;
    // Requests little-endian (0), signed (1) 16-bit (2) samples, matching the voice's format.
    const long got =
        ov_read(&decoder_, buffer + filled, static_cast<int>(full - filled), 0, 2, 1, &section);
    // A negative result is a decoder error and gives up the sound.
    if (got < 0) throw SoundException(SoundFailure::DecoderError, "Error reading buffers ");
    if (got > 0) {
      filled += static_cast<std::uint32_t>(got);
      producedSinceRewind_ = true;
      continue;
    }
    // Zero means the stream has ended. Without producedSinceRewind_, an entry that decodes to
    // nothing would rewind forever.
    if (!loop || !producedSinceRewind_ || ov_raw_seek(&decoder_, 0) != 0) break;
    producedSinceRewind_ = false;
  }
  return filled;
}

void SoundInstance::submit(std::uint32_t filled) {
  // record_ is rebuilt for each buffer. The buffer it points to must stay untouched until the
  // voice hands it back.
  record_ = XAUDIO2_BUFFER{};
  record_.pAudioData = reinterpret_cast<const BYTE*>(buffers_[next_].data());
  record_.AudioBytes = filled;
  // Anything short of a full buffer is the stream's end, so the voice stops after playing it.
  record_.Flags = filled < capacity() ? XAUDIO2_END_OF_STREAM : 0;
  if (FAILED(voice->SubmitSourceBuffer(&record_, nullptr)))
    throw SoundException(SoundFailure::SubmitFailed, "Failed to submit s Buffer ", packId);
}
