/*
 * Passes the control API through to the process-wide device. The queries over engines hold the
 * device's engine lock for their whole walk, so no engine can be released from the list while it
 * is described, asked for its volume or pumped. pump() drives engines one after another, each to
 * completion.
 */
#include "platform/audio/audio_host.h"

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_engine.h"

namespace xaudio2_host {

void reset() { AudioDevice::instance().reset(); }

void configure(const DeviceConfig& config) { AudioDevice::instance().setConfig(config); }

void failCall(Call call, int after, int times) {
  AudioDevice::instance().planFailure(call, after, times);
}

void slowCall(Call call, std::chrono::milliseconds delay) {
  AudioDevice::instance().planDelay(call, delay, AudioDevice::Delay::Sleep);
}

void busyCall(Call call, std::chrono::milliseconds cpuTime) {
  AudioDevice::instance().planDelay(call, cpuTime, AudioDevice::Delay::Spin);
}

std::vector<VoiceInfo> sourceVoices() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard guard(device.engineLock());
  std::vector<VoiceInfo> voices;
  // Appended engine by engine, in the order the engines were initialised.
  for (AudioEngine* engine : device.engines()) engine->describeVoices(voices);
  return voices;
}

std::uint64_t sourceVoicesCreated() { return AudioDevice::instance().voicesCreated.load(); }

std::uint64_t sourceVoicesDestroyed() { return AudioDevice::instance().voicesDestroyed.load(); }

std::optional<float> masterVolume() {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard guard(device.engineLock());
  // The first engine with a mastering voice answers; later ones are not asked.
  for (AudioEngine* engine : device.engines()) {
    if (auto volume = engine->masterVolume()) return volume;
  }
  return std::nullopt;
}

bool pump(std::uint64_t frames) {
  AudioDevice& device = AudioDevice::instance();
  std::lock_guard guard(device.engineLock());
  bool pumped = false;
  for (AudioEngine* engine : device.engines()) {
    // Real-time engines run on their own clock and are not counted, so this returns false when
    // every engine is real-time.
    if (engine->realTime()) continue;
    engine->pump(frames);
    pumped = true;
  }
  return pumped;
}

void setOutputSink(OutputSink sink) { AudioDevice::instance().setSink(std::move(sink)); }

}  // namespace xaudio2_host
