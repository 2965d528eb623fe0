/*
 * Holds the process-wide state every engine consults: the configuration the next Initialize
 * copies, per-call failure and delay plans, the output sink and the live engines. Three separate
 * mutexes keep delivering output, walking engines and editing plans from waiting on one another.
 * fails() is the one gate each planned call passes: it takes any delay, then spends one step of
 * that call's failure plan.
 */
#include "platform/audio/audio_device.h"

#include <time.h>

#include <algorithm>
#include <thread>

namespace xaudio2_host {

namespace {

// Reads the calling thread's own CPU clock, so a spin lasts longer in wall time whenever the
// thread is descheduled.
std::chrono::nanoseconds threadCpuTime() {
  timespec time{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
  return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Spends `cpuTime` of the calling thread's CPU time.
void spin(std::chrono::nanoseconds cpuTime) {
  const auto end = threadCpuTime() + cpuTime;
  while (threadCpuTime() < end) {
  }
}

}  // namespace

// Never destroyed: an engine may be released from another library's exit
// handler after this library's would have run.
AudioDevice& AudioDevice::instance() {
  static AudioDevice* const device = new AudioDevice;
  return *device;
}

DeviceConfig AudioDevice::config() {
  std::lock_guard guard(lock_);
  return config_;
}

void AudioDevice::setConfig(const DeviceConfig& config) {
  std::lock_guard guard(lock_);
  config_ = config;
}

bool AudioDevice::fails(Call call) {
  std::unique_lock guard(lock_);
  if (auto delay = delays_.find(call); delay != delays_.end()) {
    const DelayPlan plan = delay->second;
    // The plan was copied first because the map entry may be replaced or erased while unlocked;
    // dropping the lock lets other threads plan and call meanwhile.
    guard.unlock();
    if (plan.how == Delay::Sleep) {
      std::this_thread::sleep_for(plan.delay);
    } else {
      spin(plan.delay);
    }
    guard.lock();
  }
  auto it = failures_.find(call);
  if (it == failures_.end()) return false;
  FailurePlan& plan = it->second;
  // Example: planFailure(c, 2, 1) lets two calls pass (after 2, 1, 0), fails the third (times 1 to
  // 0), then lets every later one pass; a negative times is never decremented, so it fails from
  // then on.
  if (plan.after > 0) {
    --plan.after;
    return false;
  }
  if (plan.times == 0) return false;
  if (plan.times > 0) --plan.times;
  return true;
}

void AudioDevice::planFailure(Call call, int after, int times) {
  std::lock_guard guard(lock_);
  // A negative after is clamped, so the failures start at once.
  failures_[call] = FailurePlan{std::max(after, 0), times};
}

void AudioDevice::planDelay(Call call, std::chrono::milliseconds delay, Delay how) {
  std::lock_guard guard(lock_);
  if (delay.count() > 0) {
    delays_[call] = DelayPlan{delay, how};
  } else {
    delays_.erase(call);
  }
}

void AudioDevice::deliver(const float* samples, std::size_t frames, std::uint32_t channels,
                          std::uint32_t sampleRate) {
  std::lock_guard guard(sinkLock_);
  if (sink_) sink_(samples, frames, channels, sampleRate);
}

void AudioDevice::setSink(OutputSink sink) {
  std::lock_guard guard(sinkLock_);
  sink_ = std::move(sink);
}

void AudioDevice::reset() {
  {
    std::lock_guard guard(lock_);
    config_ = DeviceConfig{};
    failures_.clear();
    delays_.clear();
  }
  setSink(nullptr);
}

void AudioDevice::addEngine(AudioEngine* engine) {
  std::lock_guard guard(engineLock_);
  engines_.push_back(engine);
}

void AudioDevice::removeEngine(AudioEngine* engine) {
  std::lock_guard guard(engineLock_);
  std::erase(engines_, engine);
}

}  // namespace xaudio2_host
