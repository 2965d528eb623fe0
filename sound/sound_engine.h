// The sound engine: plays the aircraft's sounds from the sound pack. Sounds
// are created, played, shaped and stopped on the host's main thread; one
// worker thread opens and decodes them and streams each into its own source
// voice through three rotating buffers; the audio platform reports finished
// buffers on its own thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/os/module_thread.h"
#include "platform/os/thread_cpu_clock.h"
#include "platform/os/work_queue.h"
#include "sound/sound_failure_report.h"

struct IXAudio2;
struct IXAudio2MasteringVoice;
class SoundPack;
struct SoundTable;
class SoundInstance;
class SoundCommandQueue;
struct SpatialSettings;

inline constexpr std::int32_t kMaxLiveSounds = 32;

class SoundEngine {
 public:
  // Called on the worker once for every sound that does not loop, when it is
  // destroyed, whatever ended it: (pack id as stored, sound id).
  using EndCallback = std::function<void(std::int32_t packId, std::int32_t soundId)>;

  explicit SoundEngine(SoundPack& pack);
  ~SoundEngine();
  SoundEngine(const SoundEngine&) = delete;
  SoundEngine& operator=(const SoundEngine&) = delete;

  // Starts the audio engine, its mastering voice and the worker. False when
  // the audio engine or its mastering voice cannot be created.
  bool init();
  // Ends the worker once every sound is destroyed, then releases the audio
  // engine. The engine is then not started; a later init starts a new one,
  // with the pause, the mute and the global volume this one had.
  void shutdown();
  bool running() const { return running_; }

  void setEndCallback(EndCallback callback);

  // A new sound of this pack entry, opened by the worker before this returns
  // (its voice created, not started). 0 when the engine is not running or
  // kMaxLiveSounds sounds live. `workerTime`, when given, receives the
  // worker's CPU time spent opening it (0 when the worker was not asked).
  std::int32_t createSound(std::uint32_t packId, bool loop,
                           std::chrono::nanoseconds* workerTime = nullptr);
  void play(std::int32_t soundId);
  void stop(std::int32_t soundId);
  void setVolume(std::int32_t soundId, float volume);
  void setPitch(std::int32_t soundId, float frequencyRatio);
#if !QEV_HOST_32BIT
  // Places a mono sound in 3D around the listener at the origin.
  void setEmitter(std::int32_t soundId, float x, float y, float z, float innerRadius);
#endif

  void stopAll();
  void pauseAll();
  void resumeAll();
  void setMuted(bool muted);
  void setGlobalVolume(float volume);
  std::int32_t liveCount() const { return liveCount_.load(); }

  // For tests and the benchmark: returns once the worker has handled every
  // command queued before the call.
  void waitForWorker();
  // For the benchmark: the clock of the worker's own CPU time.
  qev::os::ThreadCpuClock workerCpuClock() const { return worker_.cpuClock(); }

 private:
  void soundThreadMain();
  void destroySound(std::int32_t soundId);
  bool createAudio();
  void warmUp();
  // The sound with this id when it is in the table and has a voice; call
  // with the table lock held.
  SoundInstance* findVoiced(std::int32_t soundId);

  SoundPack& pack_;
  std::unique_ptr<SoundTable> table_;
  std::unique_ptr<SoundCommandQueue> queue_;
  IXAudio2* xaudio_ = nullptr;
  IXAudio2MasteringVoice* master_ = nullptr;
#if !QEV_HOST_32BIT
  std::unique_ptr<SpatialSettings> spatial_;
#endif
  // Decodes with deep library call chains, on a large stack of its own.
  qev::os::ModuleThread worker_;
  // Lets the stand-in host wait, between frames, until the worker has
  // handled every command: its runs then repeat whatever the machine's load.
  std::optional<qev::os::IdleWaitRegistration> idleWait_;
  bool running_ = false;

  SoundFailureReport failureReport_;

  std::mutex callbackLock_;
  EndCallback endCallback_;

  std::atomic<std::int32_t> liveCount_{0};
  std::uint32_t nextSoundId_ = 1;
  // Kept from one engine to the next: a restarted engine applies them.
  bool pausedAll_ = false;
  bool muted_ = false;
  float globalVolume_ = 1.0f;
};
