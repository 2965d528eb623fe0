#include "sound/sound_engine.h"

#include <cmath>
#include <vector>

#include "platform/audio/audio_engine_factory.h"
#include "platform/audio/xaudio2.h"
#include "platform/os/sound_trace.h"
#include "platform/os/thread_cpu_clock.h"
#include "platform/os/thread_priority.h"
#include "sound/sound_command_queue.h"
#include "sound/sound_exception.h"
#include "sound/sound_pack.h"
#include "sound/sound_table.h"
#if !QEV_HOST_32BIT
#include "platform/audio/x3daudio.h"
#include "sound/spatial_settings.h"
#endif

namespace {

constexpr std::size_t kWorkerStackBytes = 0x1000000;
constexpr float kChangeThreshold = 0.001f;
constexpr int kWarmUpVoices = 32;
constexpr float kWarmUpMaxFrequencyRatio = 2.0f;

}  // namespace

SoundEngine::SoundEngine(SoundPack& pack) : pack_(pack) {}

// A process that ends without the "lua" gauge's kill still ends the worker
// cleanly; nobody is told of the sounds it destroys.
SoundEngine::~SoundEngine() {
  setEndCallback(nullptr);
  shutdown();
}

// An engine started again (the aircraft reloaded) takes up the state the
// last one kept: its global volume, the host's sound switch and the pause.
bool SoundEngine::init() {
  if (table_) return running_;
  table_ = std::make_unique<SoundTable>();
  queue_ = std::make_unique<SoundCommandQueue>();
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  if (!createAudio()) return false;
  master_->SetVolume(muted_ ? 0.0f : globalVolume_);
  warmUp();
  running_ = worker_.start([this] { soundThreadMain(); }, kWorkerStackBytes);
  if (running_) idleWait_.emplace([this] { queue_->waitUntilHandled(); });
  return running_;
}

bool SoundEngine::createAudio() {
  IXAudio2* xaudio = qev::audio::createAudioEngine();
  if (xaudio == nullptr) return false;
  if (FAILED(xaudio->CreateMasteringVoice(&master_, XAUDIO2_DEFAULT_CHANNELS,
                                          XAUDIO2_DEFAULT_SAMPLERATE, 0, 0, nullptr))) {
    master_ = nullptr;
    xaudio->Release();
    return false;
  }
  xaudio_ = xaudio;
#if !QEV_HOST_32BIT
  // Without a positioning instance there is nothing to calculate with: the
  // sounds then keep their plain output levels.
  const qev::audio::OutputLayout output = qev::audio::outputLayout(*xaudio_);
  auto spatial = std::make_unique<SpatialSettings>();
  if (FAILED(X3DAudioInitialize(output.channelMask, X3DAUDIO_SPEED_OF_SOUND, spatial->instance)))
    return true;
  spatial_ = std::move(spatial);
  spatial_->outputChannels = output.channels;
  spatial_->matrix.assign(2 * spatial_->outputChannels, 0.0f);
  spatial_->dsp.pMatrixCoefficients = spatial_->matrix.data();
  spatial_->dsp.SrcChannelCount = 1;
  spatial_->dsp.DstChannelCount = spatial_->outputChannels;
#endif
  return true;
}

// Creating and destroying a batch of voices up front spares the first
// sounds the platform's set-up cost. Failures do not matter.
void SoundEngine::warmUp() {
  const WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 44100, 88200, 2, 16, 18};
  std::vector<IXAudio2SourceVoice*> voices;
  for (int i = 0; i < kWarmUpVoices; ++i) {
    IXAudio2SourceVoice* voice = nullptr;
    if (SUCCEEDED(xaudio_->CreateSourceVoice(&voice, &format, 0, kWarmUpMaxFrequencyRatio, nullptr,
                                             nullptr, nullptr)))
      voices.push_back(voice);
  }
  for (IXAudio2SourceVoice* voice : voices) voice->DestroyVoice();
}

void SoundEngine::shutdown() {
  if (!table_) return;
  idleWait_.reset();
  if (worker_.joinable()) {
    // Sounds still playing end here too, so none outlives the queue their
    // voice reports to.
    stopAll();
    queue_->push(0);
    worker_.join();
  }
  if (master_ != nullptr) {
    master_->DestroyVoice();
    master_ = nullptr;
  }
  if (xaudio_ != nullptr) {
    xaudio_->Release();
    xaudio_ = nullptr;
  }
#if !QEV_HOST_32BIT
  spatial_.reset();
#endif
  queue_.reset();
  table_.reset();
  running_ = false;
}

void SoundEngine::setEndCallback(EndCallback callback) {
  std::lock_guard guard(callbackLock_);
  endCallback_ = std::move(callback);
}

std::int32_t SoundEngine::createSound(std::uint32_t packId, bool loop,
                                      std::chrono::nanoseconds* workerTime) {
  using qev::os::SoundAction;
  if (workerTime != nullptr) *workerTime = std::chrono::nanoseconds::zero();
  if (!running_ || liveCount_.load() >= kMaxLiveSounds) {
    qev::os::reportSoundEvent({SoundAction::Create, 0, packId, loop});
    return 0;
  }
  // Ids count on through the negative ones and never give 0.
  const auto soundId = static_cast<std::int32_t>(nextSoundId_);
  nextSoundId_ = nextSoundId_ == UINT32_MAX ? 1 : nextSoundId_ + 1;
  auto sound = std::make_unique<SoundInstance>(packId, loop, soundId);
  const std::shared_ptr<StartSignal> started = sound->startSignal;
  {
    std::lock_guard guard(table_->lock);
    if (!table_->sounds.emplace(soundId, std::move(sound)).second) {
      qev::os::reportSoundEvent({SoundAction::Create, 0, packId, loop});
      return 0;
    }
    liveCount_.fetch_add(1);
  }
  try {
    // Before the worker sees it, so a sound that fails to open is reported
    // created before it is reported ended.
    qev::os::reportSoundEvent({SoundAction::Create, soundId, packId, loop});
    queue_->push(static_cast<std::uint32_t>(soundId));
  } catch (...) {
    // The worker never heard of it (no memory to queue it): it goes here,
    // rather than holding one of the live places for good.
    std::lock_guard guard(table_->lock);
    table_->sounds.erase(soundId);
    liveCount_.fetch_sub(1);
    throw;
  }
  const std::chrono::nanoseconds spent = started->wait();
  if (workerTime != nullptr) *workerTime = spent;
  return soundId;
}

SoundInstance* SoundEngine::findVoiced(std::int32_t soundId) {
  auto it = table_->sounds.find(soundId);
  if (it == table_->sounds.end() || it->second->voice == nullptr) return nullptr;
  return it->second.get();
}

void SoundEngine::play(std::int32_t soundId) {
  if (!table_) return;
  std::lock_guard guard(table_->lock);
  SoundInstance* sound = findVoiced(soundId);
  if (sound == nullptr) return;
  qev::os::reportSoundEvent({qev::os::SoundAction::Play, soundId, sound->packId, sound->loop});
  if (!pausedAll_) sound->voice->Start(0);
}

void SoundEngine::stop(std::int32_t soundId) {
  if (!table_) return;
  std::lock_guard guard(table_->lock);
  SoundInstance* sound = findVoiced(soundId);
  if (sound == nullptr) return;
  qev::os::reportSoundEvent({qev::os::SoundAction::Stop, soundId, sound->packId, sound->loop});
  sound->stopping = true;
  sound->voice->Stop(0);
  queue_->push(static_cast<std::uint32_t>(soundId));
}

void SoundEngine::setVolume(std::int32_t soundId, float volume) {
  if (!table_) return;
  std::lock_guard guard(table_->lock);
  SoundInstance* sound = findVoiced(soundId);
  if (sound == nullptr || !(std::fabs(sound->volume - volume) > kChangeThreshold)) return;
  sound->voice->SetVolume(volume);
  sound->volume = volume;
}

void SoundEngine::setPitch(std::int32_t soundId, float frequencyRatio) {
  if (!table_) return;
  std::lock_guard guard(table_->lock);
  SoundInstance* sound = findVoiced(soundId);
  if (sound == nullptr || !(std::fabs(sound->pitch - frequencyRatio) > kChangeThreshold)) return;
  sound->voice->SetFrequencyRatio(frequencyRatio);
  sound->pitch = frequencyRatio;
}

#if !QEV_HOST_32BIT
void SoundEngine::setEmitter(std::int32_t soundId, float x, float y, float z, float innerRadius) {
  if (!table_ || !spatial_) return;
  std::lock_guard guard(table_->lock);
  SoundInstance* sound = findVoiced(soundId);
  if (sound == nullptr || sound->channels >= 2) return;
  sound->emitter.Position = {x, y, z};
  sound->emitter.InnerRadius = innerRadius;
  spatial_->dsp.SrcChannelCount = sound->channels;
  X3DAudioCalculate(spatial_->instance, &spatial_->listener, &sound->emitter,
                    X3DAUDIO_CALCULATE_MATRIX, &spatial_->dsp);
  sound->voice->SetOutputMatrix(master_, sound->channels, spatial_->outputChannels,
                                spatial_->matrix.data());
}
#endif

void SoundEngine::stopAll() {
  if (!table_) return;
  std::lock_guard guard(table_->lock);
  for (auto& [soundId, sound] : table_->sounds) {
    sound->stopping = true;
    if (sound->voice != nullptr) sound->voice->Stop(0);
    queue_->push(static_cast<std::uint32_t>(soundId));
  }
}

// The pause is kept while no engine runs, so the next one starts paused or
// not as the simulation is.
void SoundEngine::pauseAll() {
  if (table_) {
    std::lock_guard guard(table_->lock);
    for (auto& [soundId, sound] : table_->sounds) {
      if (sound->voice != nullptr) sound->voice->Stop(0);
    }
  }
  pausedAll_ = true;
}

void SoundEngine::resumeAll() {
  if (table_) {
    std::lock_guard guard(table_->lock);
    for (auto& [soundId, sound] : table_->sounds) {
      if (sound->voice != nullptr && !sound->stopping) sound->voice->Start(0);
    }
  }
  pausedAll_ = false;
}

void SoundEngine::setMuted(bool muted) {
  muted_ = muted;
  if (master_ != nullptr) master_->SetVolume(muted ? 0.0f : globalVolume_);
}

// A NaN volume is no volume: keeping it would leave the master silent on
// every later unmute.
void SoundEngine::setGlobalVolume(float volume) {
  if (master_ == nullptr || std::isnan(volume)) return;
  globalVolume_ = volume;
  master_->SetVolume(volume);
}

void SoundEngine::waitForWorker() {
  if (queue_ && worker_.joinable()) queue_->waitUntilHandled();
}

// A sound's creator is answered with the worker's CPU time spent opening
// it: the creator's thread waits meanwhile, and counts that time as its own
// (the script's budget does). The time the command waited in the queue, or
// the worker for its turn on a core, is no part of it.
void SoundEngine::soundThreadMain() {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  qev::os::raiseThreadPriority();
  const auto cpu = qev::os::ThreadCpuClock::ofCallingThread();
  for (;;) {
    const std::uint32_t command = queue_->pop();
    if (command == 0) break;
    const auto soundId = static_cast<std::int32_t>(command);
    SoundInstance* sound = nullptr;
    {
      std::lock_guard guard(table_->lock);
      auto it = table_->sounds.find(soundId);
      if (it != table_->sounds.end()) sound = it->second.get();
    }
    if (sound != nullptr) {
      const bool opening = !sound->started;
      const auto openingFrom = opening ? cpu.now() : std::chrono::nanoseconds{};
      bool answered = !opening;
      const auto answer = [&] {
        if (answered) return;
        answered = true;
        sound->startSignal->signal(cpu.now() - openingFrom);
      };
      try {
        bool ended = false;
        if (opening) {
          sound->open(*xaudio_, pack_, *queue_);
          answer();
          sound->queueFirstBuffers();
        } else {
          ended = sound->refill();
        }
        if (ended) destroySound(soundId);
      } catch (const SoundException& failure) {
        failureReport_.report(failure.failure(), sound->packId);
        answer();
        destroySound(soundId);
      } catch (const std::exception&) {
        answer();
        destroySound(soundId);
      }
    }
    queue_->markHandled();
  }
  CoUninitialize();
}

void SoundEngine::destroySound(std::int32_t soundId) {
  std::unique_ptr<SoundInstance> sound;
  {
    std::lock_guard guard(table_->lock);
    auto it = table_->sounds.find(soundId);
    if (it == table_->sounds.end()) return;
    sound = std::move(it->second);
    table_->sounds.erase(it);
  }
  if (sound->voice != nullptr) {
    sound->voice->Stop(0);
    sound->voice->FlushSourceBuffers();
    sound->voice->DestroyVoice();
  }
  qev::os::reportSoundEvent({qev::os::SoundAction::End, soundId, sound->packId, sound->loop});
  if (!sound->loop) {
    EndCallback callback;
    {
      std::lock_guard guard(callbackLock_);
      callback = endCallback_;
    }
    if (callback) callback(static_cast<std::int32_t>(sound->packId), soundId);
  }
  sound.reset();
  liveCount_.fetch_sub(1);
}
