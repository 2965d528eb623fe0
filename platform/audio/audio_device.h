// The stand-in's process-wide state behind the control API: the device the
// next engine opens, the failure plans, the output sink and the live engines.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

#include "platform/audio/audio_host.h"

namespace xaudio2_host {

class AudioEngine;

class AudioDevice {
 public:
  static AudioDevice& instance();

  DeviceConfig config();
  void setConfig(const DeviceConfig& config);
  // How a call made slow takes its delay: asleep, or spending the calling
  // thread's CPU time.
  enum class Delay { Sleep, Spin };

  // True when this call is planned to fail; counts the call. A call made
  // slow takes its delay here first.
  bool fails(Call call);
  void planFailure(Call call, int after, int times);
  void planDelay(Call call, std::chrono::milliseconds delay, Delay how);
  // Hands a pass's output to the sink. Once setSink returns, the sink it
  // replaced is no longer being called.
  void deliver(const float* samples, std::size_t frames, std::uint32_t channels,
               std::uint32_t sampleRate);
  void setSink(OutputSink sink);
  void reset();

  // Engines join when initialised and leave when released. The engine lock
  // keeps an engine alive while pump() drives it.
  void addEngine(AudioEngine* engine);
  void removeEngine(AudioEngine* engine);
  std::mutex& engineLock() { return engineLock_; }
  const std::vector<AudioEngine*>& engines() const { return engines_; }

  std::uint64_t nextVoiceSerial() { return ++voiceSerial_; }
  std::atomic<std::uint64_t> voicesCreated{0};
  std::atomic<std::uint64_t> voicesDestroyed{0};

 private:
  struct FailurePlan {
    int after = 0;
    int times = 0;
  };

  std::mutex lock_;
  DeviceConfig config_;
  std::map<Call, FailurePlan> failures_;
  struct DelayPlan {
    std::chrono::milliseconds delay;
    Delay how;
  };

  std::map<Call, DelayPlan> delays_;
  std::mutex sinkLock_;
  OutputSink sink_;
  std::mutex engineLock_;
  std::vector<AudioEngine*> engines_;
  std::atomic<std::uint64_t> voiceSerial_{0};
};

}  // namespace xaudio2_host
