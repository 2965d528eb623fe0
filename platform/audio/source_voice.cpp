/*
 * Plays one source voice. SubmitSourceBuffer checks each PCM buffer and queues it. The control
 * calls change state under the engine lock, and each public call first asks the audio device
 * whether it is set to fail. render, on the audio thread, walks the queue by a fractional frame
 * position and mixes each frame through the matrix and volume into the engine's output. Callbacks
 * run inside render and may destroy the voice, so render stops as soon as it finds destroyed_ set
 * after one. Flushed buffers are not reported when flushed but at the start of the next render,
 * started or not.
 */
#include "platform/audio/source_voice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"

namespace xaudio2_host {
namespace {

// SubmitSourceBuffer refuses a buffer once this many are queued, the one playing included.
constexpr std::size_t kMaxQueuedBuffers = 64;

// Also false for NaN, as any comparison with it is false.
bool validLevel(float level) { return std::fabs(level) <= XAUDIO2_MAX_VOLUME_LEVEL; }

}  // namespace

SourceVoice::SourceVoice(AudioEngine& engine, const WAVEFORMATEX& format, float maxFrequencyRatio,
                         IXAudio2VoiceCallback* callback)
    : engine_(engine),
      serial_(AudioDevice::instance().nextVoiceSerial()),
      format_(format),
      maxFrequencyRatio_(maxFrequencyRatio),
      callback_(callback) {
  // Default routing: a mono voice reaches every output channel in full, a
  // voice of more channels sends channel n to output n.
  const std::uint32_t out = engine.outputChannels();
  // Levels are stored by destination: source channel s to output d sits at nChannels * d + s. For
  // example, stereo into two outputs gives {1, 0, 0, 1}. Outputs beyond the source's channels stay
  // at 0.
  matrix_.assign(static_cast<std::size_t>(format.nChannels) * out, 0.0f);
  for (std::uint32_t d = 0; d < out; ++d) {
    for (std::uint32_t s = 0; s < format.nChannels; ++s) {
      if (format.nChannels == 1 || s == d) matrix_[format.nChannels * d + s] = 1.0f;
    }
  }
  // Scratch space for one source frame, refilled by every mix call.
  frame_.assign(format.nChannels, 0.0f);
}

HRESULT SourceVoice::SetVolume(float volume, UINT32) {
  if (AudioDevice::instance().fails(Call::SetVolume)) return E_FAIL;
  if (!validLevel(volume)) return E_INVALIDARG;
  std::lock_guard guard(engine_.lock());
  volume_ = volume;
  return S_OK;
}

void SourceVoice::GetVolume(float* volume) {
  std::lock_guard guard(engine_.lock());
  if (volume != nullptr) *volume = volume_;
}

HRESULT SourceVoice::SetOutputMatrix(IXAudio2Voice* destination, UINT32 sourceChannels,
                                     UINT32 destinationChannels, const float* levels, UINT32) {
  if (AudioDevice::instance().fails(Call::SetOutputMatrix)) return E_FAIL;
  std::lock_guard guard(engine_.lock());
  // Only the engine's mastering voice is taken as destination, and both channel counts must match
  // this voice's matrix exactly, so levels must hold nChannels * outputChannels values.
  if (!engine_.isMaster(destination) || sourceChannels != format_.nChannels ||
      destinationChannels != engine_.outputChannels() || levels == nullptr)
    return E_INVALIDARG;
  // Every level is checked before any is copied, so a refused matrix leaves the old one in place.
  for (std::size_t i = 0; i < matrix_.size(); ++i) {
    if (!validLevel(levels[i])) return E_INVALIDARG;
  }
  matrix_.assign(levels, levels + matrix_.size());
  return S_OK;
}

void SourceVoice::DestroyVoice() { engine_.destroySourceVoice(this); }

HRESULT SourceVoice::Start(UINT32, UINT32) {
  if (AudioDevice::instance().fails(Call::Start)) return E_FAIL;
  std::lock_guard guard(engine_.lock());
  started_ = true;
  return S_OK;
}

HRESULT SourceVoice::Stop(UINT32, UINT32) {
  if (AudioDevice::instance().fails(Call::Stop)) return E_FAIL;
  std::lock_guard guard(engine_.lock());
  started_ = false;
  return S_OK;
}

HRESULT SourceVoice::SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer, const XAUDIO2_BUFFER_WMA*) {
  if (AudioDevice::instance().fails(Call::SubmitSourceBuffer)) return E_FAIL;
  if (buffer == nullptr) return E_INVALIDARG;
  // An empty buffer is allowed only to mark the end of a stream.
  const bool endOfStream = (buffer->Flags & XAUDIO2_END_OF_STREAM) != 0;
  // Only XAUDIO2_END_OF_STREAM may be set in Flags, and AudioBytes must be whole blocks. At
  // nBlockAlign 4 (16-bit stereo), 1002 bytes is refused.
  if ((buffer->Flags & ~XAUDIO2_END_OF_STREAM) != 0 ||
      buffer->AudioBytes % format_.nBlockAlign != 0 ||
      buffer->AudioBytes > XAUDIO2_MAX_BUFFER_BYTES || (buffer->AudioBytes == 0 && !endOfStream) ||
      (buffer->AudioBytes > 0 && buffer->pAudioData == nullptr))
    return XAUDIO2_E_INVALID_CALL;
  std::lock_guard guard(engine_.lock());
  if (queue_.size() >= kMaxQueuedBuffers) return XAUDIO2_E_INVALID_CALL;
  // Only the caller's pointer is kept, so its bytes must stay valid until the buffer ends. Frames
  // count whole blocks: 4000 bytes at nBlockAlign 4 give 1000.
  queue_.push_back(Queued{buffer->pAudioData, buffer->AudioBytes / format_.nBlockAlign,
                          buffer->Flags, buffer->pContext, false});
  // Every accepted buffer's size and flags are kept for describe(); nothing here trims the list.
  submitted_.push_back(SubmittedBuffer{buffer->AudioBytes, buffer->Flags});
  return S_OK;
}

// Drops every buffer but the one a started voice is playing; their ends are
// reported on the next pass.
HRESULT SourceVoice::FlushSourceBuffers() {
  if (AudioDevice::instance().fails(Call::FlushSourceBuffers)) return E_FAIL;
  std::lock_guard guard(engine_.lock());
  // The front is kept only while it is actually playing: the voice is started and render has
  // already begun that buffer.
  const bool keepFront = started_ && !queue_.empty() && queue_.front().begun;
  while (queue_.size() > (keepFront ? 1u : 0u)) {
    // Buffers are popped from the back, so flushed contexts are recorded newest first and reported
    // in that order.
    flushed_.push_back(queue_.back().context);
    queue_.pop_back();
  }
  // With nothing kept, the next buffer to play starts at its first frame.
  if (!keepFront) position_ = 0;
  return S_OK;
}

void SourceVoice::GetState(XAUDIO2_VOICE_STATE* state) {
  std::lock_guard guard(engine_.lock());
  if (state == nullptr) return;
  // The front buffer counts as current even before render has begun it.
  state->pCurrentBufferContext = queue_.empty() ? nullptr : queue_.front().context;
  state->BuffersQueued = static_cast<UINT32>(queue_.size());
  // samplesPlayed_ grows only as whole buffers finish, by their frame counts, not frame by frame.
  state->SamplesPlayed = samplesPlayed_;
}

HRESULT SourceVoice::SetFrequencyRatio(float ratio, UINT32) {
  if (AudioDevice::instance().fails(Call::SetFrequencyRatio)) return E_FAIL;
  if (std::isnan(ratio)) return E_INVALIDARG;
  std::lock_guard guard(engine_.lock());
  // Clamped to [XAUDIO2_MIN_FREQ_RATIO, maxFrequencyRatio_]; infinities land on the bounds. NaN is
  // refused above, as fmax would quietly turn it into the minimum.
  frequencyRatio_ = std::fmin(std::fmax(ratio, XAUDIO2_MIN_FREQ_RATIO), maxFrequencyRatio_);
  return S_OK;
}

inline float SourceVoice::sample(const Queued& buffer, std::uint32_t frame,
                                 std::uint32_t channel) const {
  std::int16_t value;
  // Samples are two bytes per channel, interleaved by frame; memcpy reads them without an aligned
  // access. Dividing by 32768 maps -32768 to exactly -1.
  std::memcpy(&value,
              buffer.data + (static_cast<std::size_t>(frame) * format_.nChannels + channel) * 2,
              sizeof value);
  return static_cast<float>(value) / 32768.0f;
}

bool SourceVoice::finishFront() {
  // Copied before pop_front because the callbacks below still need its context and frame count.
  Queued done = queue_.front();
  queue_.pop_front();
  samplesPlayed_ += done.frames;
  if (callback_ != nullptr) {
    // A buffer that ends without render ever beginning it, such as an empty end-of-stream marker,
    // still has its start reported first.
    if (!done.begun) callback_->OnBufferStart(done.context);
    callback_->OnBufferEnd(done.context);
    // A voice destroyed in OnBufferEnd is not told of the stream end.
    if (destroyed_) return false;
    if ((done.flags & XAUDIO2_END_OF_STREAM) != 0) callback_->OnStreamEnd();
  }
  return !destroyed_;
}

bool SourceVoice::deliverFlushed() {
  std::vector<void*> contexts;
  // Swapped out first, so contexts flushed during a callback wait for the next pass instead of
  // growing the vector being walked.
  contexts.swap(flushed_);
  for (void* context : contexts) {
    // With no callback the contexts are simply dropped.
    if (callback_ != nullptr) callback_->OnBufferEnd(context);
    if (destroyed_) return false;
  }
  return true;
}

inline void SourceVoice::mixFrame(float* output, std::uint32_t outChannels) {
  const std::uint32_t channels = format_.nChannels;
  for (std::uint32_t d = 0; d < outChannels; ++d) {
    float sum = 0.0f;
    // Output d is the frame's dot product with row d of the matrix. For example, a mono voice at
    // level 1 adds its sample to every output.
    for (std::uint32_t c = 0; c < channels; ++c) sum += frame_[c] * matrix_[channels * d + c];
    // Adds into output rather than overwriting it, so several voices can mix into one buffer.
    output[d] += sum * volume_;
  }
}

void SourceVoice::mixFrames(const Queued& buffer, std::uint32_t first, std::uint32_t count,
                            float* output) {
  const std::uint32_t outChannels = engine_.outputChannels();
  const std::uint32_t channels = format_.nChannels;
  for (std::uint32_t f = 0; f < count; ++f) {
    for (std::uint32_t c = 0; c < channels; ++c) frame_[c] = sample(buffer, first + f, c);
    // Output is interleaved, so frame f starts f * outChannels floats in.
    mixFrame(output + static_cast<std::size_t>(f) * outChannels, outChannels);
  }
}

void SourceVoice::render(float* output, std::uint32_t frames) {
  // Flushed contexts are reported even by a stopped voice, which then adds nothing to the pass.
  if (!deliverFlushed() || !started_) return;
  const std::uint32_t outChannels = engine_.outputChannels();
  const std::uint32_t channels = format_.nChannels;
  // Source frames advanced per output frame. For example, 22050 Hz at ratio 1 into a 44100 Hz
  // output gives 0.5, so each source frame spans two output frames.
  const double step =
      static_cast<double>(frequencyRatio_) * format_.nSamplesPerSec / engine_.outputRate();
  if (callback_ != nullptr) {
    // Bytes the pass may read: frames * step rounded up, in whole blocks. For example, 256 frames
    // at step 0.5 report 128 * nBlockAlign.
    callback_->OnVoiceProcessingPassStart(static_cast<UINT32>(std::ceil(frames * step)) *
                                          format_.nBlockAlign);
    if (destroyed_) return;
  }
  for (std::uint32_t f = 0; f < frames && started_;) {
    // A position past the front's end carries into the next buffer. For example, 1000.5 on a
    // 1000-frame buffer ends it and continues at 0.5 in the next. Zero-frame buffers end here at
    // once.
    while (!queue_.empty() && position_ >= queue_.front().frames) {
      position_ -= queue_.front().frames;
      if (!finishFront()) return;
    }
    // Once the queue is empty, this voice leaves the rest of the pass silent.
    if (queue_.empty() || !started_) break;
    Queued& front = queue_.front();
    if (!front.begun) {
      front.begun = true;
      if (callback_ != nullptr) callback_->OnBufferStart(front.context);
      if (destroyed_) return;
    }
    // position_ splits into a whole frame index and the fraction towards the next frame.
    const auto index = static_cast<std::uint32_t>(position_);
    const float fraction = static_cast<float>(position_ - index);
    // At unit pitch on a whole frame every frame up to the buffer's end is
    // played as it stands; no callback can come between them.
    if (step == 1.0 && fraction == 0.0f) {
      // The run stops at the pass's end or the buffer's end, whichever comes first; the loop's
      // next turn then ends the buffer.
      const std::uint32_t run = std::min(frames - f, front.frames - index);
      mixFrames(front, index, run, output + static_cast<std::size_t>(f) * outChannels);
      position_ += run;
      f += run;
      continue;
    }
    // Linear interpolation towards the next frame, which may open the next
    // buffer.
    const Queued* nextBuffer = nullptr;
    std::uint32_t nextIndex = index + 1;
    if (nextIndex < front.frames) {
      nextBuffer = &front;
    } else if (queue_.size() > 1 && queue_[1].frames > 0) {
      nextBuffer = &queue_[1];
      nextIndex = 0;
    }
    for (std::uint32_t c = 0; c < channels; ++c) {
      const float now = sample(front, index, c);
      const float next = nextBuffer != nullptr ? sample(*nextBuffer, nextIndex, c) : now;
      // A whole position takes the sample as it is. For example, fraction 0.25 between 0.2 and 0.6
      // gives 0.3.
      frame_[c] = fraction == 0.0f ? now : now + (next - now) * fraction;
    }
    mixFrame(output + static_cast<std::size_t>(f) * outChannels, outChannels);
    position_ += step;
    ++f;
  }
  // A buffer that ran out on the pass's last frame ends in this pass.
  while (!queue_.empty() && position_ >= queue_.front().frames && started_) {
    position_ -= queue_.front().frames;
    if (!finishFront()) return;
  }
  // Reported only when the pass start was, and never after a callback destroyed the voice, since
  // those cases return earlier.
  if (callback_ != nullptr) callback_->OnVoiceProcessingPassEnd();
}

// A snapshot for inspection; it takes no lock itself.
VoiceInfo SourceVoice::describe() const {
  VoiceInfo info;
  info.serial = serial_;
  info.channels = format_.nChannels;
  info.sampleRate = format_.nSamplesPerSec;
  info.maxFrequencyRatio = maxFrequencyRatio_;
  info.hasCallback = callback_ != nullptr;
  info.started = started_;
  info.volume = volume_;
  info.frequencyRatio = frequencyRatio_;
  info.outputMatrix = matrix_;
  info.queuedBuffers = static_cast<std::uint32_t>(queue_.size());
  info.samplesPlayed = samplesPlayed_;
  info.submitted = submitted_;
  return info;
}

}  // namespace xaudio2_host
