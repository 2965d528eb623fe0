/*
 * Implements one engine object: reference counting, creation calls that check their arguments
 * after consulting the device's failure plans, and an audio thread that mixes all live source
 * voices pass by pass. The recursive engine lock guards the voices, the mastering voice and the
 * mix. threadLock_ guards the counters that pump() and the thread trade frames through. Pumped,
 * the thread runs only what was requested; in real time it wakes every 10 ms. Each pass covers at
 * most 10 ms of frames, scaled by the master volume and handed to the device sink.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>

#include "platform/audio/audio_device.h"
#include "platform/audio/mastering_voice.h"
#include "platform/audio/source_voice.h"
#include "platform/audio/voice_format_limits.h"

namespace xaudio2_host {
namespace {

using voice_format::kMaxChannels;
using voice_format::kMaxRate;
using voice_format::kMinRate;

// Integer division: 44100 Hz gives 441 frames, and so does 44101 Hz.
std::uint32_t passFrames(const DeviceConfig& config) { return config.sampleRate / 100; }

}  // namespace

UINT32 AudioEngine::AddRef() { return ++refs_; }

// The destructor is private, so the release that drops the count to zero is the only way an engine
// ends.
UINT32 AudioEngine::Release() {
  UINT32 left = --refs_;
  if (left == 0) delete this;
  return left;
}

AudioEngine::~AudioEngine() {
  // Only an initialised engine has a thread and is on the device's list. It leaves the list first
  // so control calls stop reaching it, then sets quit_ and wakes both the thread and any waiter
  // before joining.
  if (initialised_) {
    AudioDevice::instance().removeEngine(this);
    {
      std::lock_guard guard(threadLock_);
      quit_ = true;
    }
    wake_.notify_all();
    done_.notify_all();
    thread_.join();
  }
  // Voices still alive are counted as destroyed here, so created minus destroyed stays the live
  // count.
  for (SourceVoice* voice : voices_) {
    delete voice;
    ++AudioDevice::instance().voicesDestroyed;
  }
  delete master_;
}

HRESULT AudioEngine::GetDeviceCount(UINT32* count) {
  if (count == nullptr) return E_INVALIDARG;
  *count = 1;
  return S_OK;
}

HRESULT AudioEngine::GetDeviceDetails(UINT32 index, XAUDIO2_DEVICE_DETAILS* details) {
  if (AudioDevice::instance().fails(Call::GetDeviceDetails)) return E_FAIL;
  if (index != 0 || details == nullptr) return E_INVALIDARG;
  // Before Initialize this describes the device the next Initialize would open; after it, the
  // format this engine opened.
  DeviceConfig config = initialised_ ? config_ : AudioDevice::instance().config();
  WAVEFORMATEX& format = details->OutputFormat.Format;
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = static_cast<WORD>(config.channels);
  format.nSamplesPerSec = config.sampleRate;
  format.wBitsPerSample = 16;
  // 16-bit PCM: two bytes per channel, so stereo at 44100 Hz gives block align 4 and 176400 bytes
  // a second.
  format.nBlockAlign = static_cast<WORD>(2 * config.channels);
  format.nAvgBytesPerSec = config.sampleRate * format.nBlockAlign;
  format.cbSize = 0;
  details->OutputFormat.dwChannelMask =
      config.channels == 1 ? SPEAKER_FRONT_CENTER : SPEAKER_FRONT_LEFT | SPEAKER_FRONT_RIGHT;
  return S_OK;
}

HRESULT AudioEngine::Initialize(UINT32, UINT32) {
  if (AudioDevice::instance().fails(Call::Initialize)) return E_FAIL;
  // The failure plan is consulted before this check, so a planned failure is counted even on a
  // repeated Initialize.
  if (initialised_) return XAUDIO2_E_INVALID_CALL;
  config_ = AudioDevice::instance().config();
  // Only mono or stereo within the rate limits is opened; otherwise the engine stays
  // uninitialised, with no thread.
  if (config_.channels < 1 || config_.channels > 2 || config_.sampleRate < kMinRate ||
      config_.sampleRate > kMaxRate)
    return XAUDIO2_E_DEVICE_INVALIDATED;
  initialised_ = true;
  // initialised_ is set before the thread starts, so the destructor joins it.
  thread_ = std::thread([this] { audioThreadMain(); });
  AudioDevice::instance().addEngine(this);
  return S_OK;
}

HRESULT AudioEngine::CreateMasteringVoice(IXAudio2MasteringVoice** voice, UINT32 inputChannels,
                                          UINT32 inputSampleRate, UINT32, UINT32 deviceIndex,
                                          const XAUDIO2_EFFECT_CHAIN*) {
  if (AudioDevice::instance().fails(Call::CreateMasteringVoice)) return E_FAIL;
  if (voice == nullptr || deviceIndex != 0) return E_INVALIDARG;
  std::lock_guard guard(lock_);
  if (!initialised_ || master_ != nullptr) return XAUDIO2_E_INVALID_CALL;
  // The stand-in's device mixes in its own format only.
  if ((inputChannels != XAUDIO2_DEFAULT_CHANNELS && inputChannels != config_.channels) ||
      (inputSampleRate != XAUDIO2_DEFAULT_SAMPLERATE && inputSampleRate != config_.sampleRate))
    return E_INVALIDARG;
  master_ = new MasteringVoice(*this);
  *voice = master_;
  return S_OK;
}

HRESULT AudioEngine::CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format,
                                       UINT32, float maxFrequencyRatio,
                                       IXAudio2VoiceCallback* callback, const XAUDIO2_VOICE_SENDS*,
                                       const XAUDIO2_EFFECT_CHAIN*) {
  if (AudioDevice::instance().fails(Call::CreateSourceVoice)) return E_FAIL;
  if (voice == nullptr || format == nullptr) return E_INVALIDARG;
  if (format->wFormatTag != WAVE_FORMAT_PCM || format->wBitsPerSample != 16 ||
      format->nChannels < 1 || format->nChannels > kMaxChannels ||
      format->nBlockAlign != 2 * format->nChannels || format->nSamplesPerSec < kMinRate ||
      format->nSamplesPerSec > kMaxRate)
    return E_INVALIDARG;
  // Written as a negated range test so that a NaN ratio is rejected too.
  if (!(maxFrequencyRatio >= XAUDIO2_MIN_FREQ_RATIO && maxFrequencyRatio <= XAUDIO2_MAX_FREQ_RATIO))
    return E_INVALIDARG;
  std::lock_guard guard(lock_);
  if (master_ == nullptr) return XAUDIO2_E_INVALID_CALL;
  auto* created = new SourceVoice(*this, *format, maxFrequencyRatio, callback);
  voices_.push_back(created);
  ++AudioDevice::instance().voicesCreated;
  *voice = created;
  return S_OK;
}

void AudioEngine::destroySourceVoice(SourceVoice* voice) {
  // Taking the lock waits for a pass, and so for any callback, in progress.
  std::lock_guard guard(lock_);
  // A voice already marked, still waiting for its pass to end, is not counted again.
  if (voice->destroyed()) return;
  voice->markDestroyed();
  std::erase(voices_, voice);
  ++AudioDevice::instance().voicesDestroyed;
  // Destroyed from one of its own callbacks: the pass still holds it.
  if (inPass_) {
    destroyedInPass_.push_back(voice);
  } else {
    delete voice;
  }
}

void AudioEngine::destroyMasteringVoice() {
  std::lock_guard guard(lock_);
  delete master_;
  master_ = nullptr;
}

bool AudioEngine::isMaster(IXAudio2Voice* voice) const {
  // A null target counts as the mastering voice.
  return voice == nullptr || voice == static_cast<IXAudio2Voice*>(master_);
}

void AudioEngine::pump(std::uint64_t frames) {
  std::unique_lock guard(threadLock_);
  // requested_ is cumulative and each caller waits for its own target: two pumps of 441 frames
  // wait for totals 441 and 882. quit_ also ends the wait.
  requested_ += frames;
  const std::uint64_t target = requested_;
  wake_.notify_all();
  done_.wait(guard, [&] { return processed_ >= target || quit_; });
}

void AudioEngine::audioThreadMain() {
  using Clock = std::chrono::steady_clock;
  const auto period = std::chrono::milliseconds(10);
  auto next = Clock::now();
  std::unique_lock guard(threadLock_);
  while (!quit_) {
    std::uint64_t frames = 0;
    if (config_.realTime) {
      next += period;
      // The predicate is true only on quit_, which ends the loop; a timeout means the next pass is
      // due.
      if (wake_.wait_until(guard, next, [&] { return quit_; })) break;
      // Far behind (a stalled process): start afresh rather than rush.
      if (Clock::now() - next > 10 * period) next = Clock::now();
      frames = passFrames(config_);
    } else {
      wake_.wait(guard, [&] { return quit_ || requested_ > processed_; });
      if (quit_) break;
      // Takes all outstanding frames at once, even when several pumps added to them; processFrames
      // cuts them into passes.
      frames = requested_ - processed_;
    }
    // Released while mixing so pump() can add requests meanwhile.
    guard.unlock();
    processFrames(frames);
    guard.lock();
    if (!config_.realTime) {
      // Advanced only after the frames and their callbacks are done, which is what pump() waits
      // for.
      processed_ += frames;
      done_.notify_all();
    }
  }
}

void AudioEngine::processFrames(std::uint64_t frames) {
  const std::uint64_t quantum = passFrames(config_);
  while (frames > 0) {
    // Example: 1000 frames at 44100 Hz run as passes of 441, 441 and 118.
    auto now = static_cast<std::uint32_t>(std::min(frames, quantum));
    pass(now);
    frames -= now;
  }
}

void AudioEngine::pass(std::uint32_t frames) {
  std::lock_guard guard(lock_);
  // Zeroed each pass; the voices add into it.
  mix_.assign(static_cast<std::size_t>(frames) * config_.channels, 0.0f);
  inPass_ = true;
  // A voice's callback may create or destroy voices: the pass runs over the
  // voices as they were at its start, copied into storage kept from pass to
  // pass.
  playing_.assign(voices_.begin(), voices_.end());
  for (SourceVoice* voice : playing_) {
    // Voices destroyed by an earlier callback in this pass are skipped here and deleted only after
    // the loop.
    if (!voice->destroyed()) voice->render(mix_.data(), frames);
  }
  inPass_ = false;
  for (SourceVoice* voice : destroyedInPass_) delete voice;
  destroyedInPass_.clear();
  // Without a mastering voice the pass is delivered as silence.
  const float gain = master_ != nullptr ? master_->volume() : 0.0f;
  for (float& sample : mix_) sample *= gain;
  // The sink is called with the engine lock still held.
  AudioDevice::instance().deliver(mix_.data(), frames, config_.channels, config_.sampleRate);
}

void AudioEngine::describeVoices(std::vector<VoiceInfo>& out) {
  std::lock_guard guard(lock_);
  for (const SourceVoice* voice : voices_) out.push_back(voice->describe());
}

std::optional<float> AudioEngine::masterVolume() {
  std::lock_guard guard(lock_);
  if (master_ == nullptr) return std::nullopt;
  return master_->volume();
}

}  // namespace xaudio2_host
