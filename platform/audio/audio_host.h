// The host's side of the audio stand-in, for the stand-in host and tests
// only: the output device's format, real-time or pumped processing, calls
// made to fail, the live voices as the engine sees them, and the mixed
// output.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace xaudio2_host {

struct DeviceConfig {
  std::uint32_t sampleRate = 44100;
  std::uint32_t channels = 2;  // 1 or 2
  // True: the audio thread processes one 10 ms pass after another in real
  // time. False: it processes only what pump() asks for.
  bool realTime = false;
};

// Calls that can be made to fail.
enum class Call {
  CreateInstance,
  Initialize,
  GetDeviceDetails,
  CreateMasteringVoice,
  CreateSourceVoice,
  SubmitSourceBuffer,
  Start,
  Stop,
  FlushSourceBuffers,
  SetVolume,
  SetFrequencyRatio,
  SetOutputMatrix,
  X3DAudioInitialize,
};

// Default device, every failure, slow and busy call cleared, no output sink. Engines created
// before keep running with their own settings.
void reset();

// The device the next engine's Initialize opens.
void configure(const DeviceConfig& config);

// The next `after` calls succeed, then `times` calls fail (all later ones
// when times is negative). Replaces any earlier plan for that call.
void failCall(Call call, int after = 0, int times = 1);

// Every later call of `call` takes `delay` more before it answers, on the
// thread that made it, as on a busy machine; 0 makes it quick again.
void slowCall(Call call, std::chrono::milliseconds delay);

// Every later call of `call` first spends `cpuTime` of the calling thread's
// CPU time (it spins), as work that costly would; 0 makes it quick again.
// On Linux only.
void busyCall(Call call, std::chrono::milliseconds cpuTime);

struct SubmittedBuffer {
  std::uint32_t bytes = 0;
  std::uint32_t flags = 0;
};

struct VoiceInfo {
  std::uint64_t serial = 0;  // creation order, over all engines since load
  std::uint32_t channels = 0;
  std::uint32_t sampleRate = 0;
  float maxFrequencyRatio = 0;
  bool hasCallback = false;
  bool started = false;
  float volume = 1.0f;
  float frequencyRatio = 1.0f;
  std::vector<float> outputMatrix;  // channels * device channels
  std::uint32_t queuedBuffers = 0;
  std::uint64_t samplesPlayed = 0;
  std::vector<SubmittedBuffer> submitted;  // every submission, in order
};

// The live source voices of every engine, in creation order.
std::vector<VoiceInfo> sourceVoices();
// Source voices created and destroyed since load.
std::uint64_t sourceVoicesCreated();
std::uint64_t sourceVoicesDestroyed();

// The mastering voice's volume; none without a mastering voice.
std::optional<float> masterVolume();

// Has every engine's audio thread process this many frames (in 10 ms passes)
// and returns once it has, callbacks included. False when no engine is
// initialised.
bool pump(std::uint64_t frames);

// Receives every pass's mixed output: interleaved float frames, on the audio
// thread; it must not call into the engine. An empty function drops the
// output. Once this returns, the sink it replaced is no longer being called.
using OutputSink = std::function<void(const float* samples, std::size_t frames,
                                      std::uint32_t channels, std::uint32_t sampleRate)>;
void setOutputSink(OutputSink sink);

}  // namespace xaudio2_host
