// A fresh sound engine over a fresh pack of the test fixtures, on a pumped
// audio stand-in whose mixed output is kept. Pack ids: 1 short mono, 2 short
// stereo, 3 long mono, 4 empty stream, 5 not a stream, 6 damaged stream.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/audio/audio_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "tests/sound/fixtures.h"

using SoundEnd = std::pair<std::int32_t, std::int32_t>;  // pack id, sound id

inline std::vector<soundpack::PackSource> fixturePack() {
  return {{1, fixtures::shortMono()},   {2, fixtures::shortStereo()}, {3, fixtures::longMono()},
          {4, fixtures::emptyStream()}, {5, fixtures::corrupt()},     {6, fixtures::brokenBody()}};
}

class EngineRig {
 public:
  explicit EngineRig(const std::vector<soundpack::PackSource>& sources = fixturePack(),
                     xaudio2_host::DeviceConfig config = {}) {
    xaudio2_host::reset();
    xaudio2_host::configure(config);
    xaudio2_host::setOutputSink(
        [this](const float* samples, std::size_t frames, std::uint32_t channels, std::uint32_t) {
          std::lock_guard guard(lock_);
          output_.insert(output_.end(), samples, samples + frames * channels);
        });
    if (!sources.empty()) pack.load(fixtures::writePack(sources) / "Sounds.pk");
  }

  ~EngineRig() {
    engine.shutdown();
    xaudio2_host::setOutputSink(nullptr);
    xaudio2_host::reset();
  }

  bool start() {
    const bool started = engine.init();
    engine.setEndCallback([this](std::int32_t packId, std::int32_t soundId) {
      std::lock_guard guard(lock_);
      ends_.emplace_back(packId, soundId);
    });
    return started;
  }

  // Plays this many frames a step at a time, letting the worker catch up
  // after each step as a real-time worker would between buffer ends.
  void run(std::uint64_t frames, std::uint64_t step = 4096) {
    engine.waitForWorker();  // a new sound's first buffers
    while (frames > 0) {
      const std::uint64_t now = std::min(frames, step);
      xaudio2_host::pump(now);
      engine.waitForWorker();
      frames -= now;
    }
  }

  std::vector<SoundEnd> ends() {
    std::lock_guard guard(lock_);
    return ends_;
  }

  // One channel of the output kept so far, in 16-bit units.
  std::vector<float> channel(std::size_t index, std::size_t channels = 2) {
    std::lock_guard guard(lock_);
    std::vector<float> out;
    for (std::size_t i = index; i < output_.size(); i += channels)
      out.push_back(output_[i] * 32768.0f);
    return out;
  }

  SoundPack pack;
  SoundEngine engine{pack};

 private:
  std::mutex lock_;
  std::vector<SoundEnd> ends_;
  std::vector<float> output_;
};

// The reference: what the stream decodes to, as the mix carries it.
inline std::vector<float> asFloats(const std::vector<std::int16_t>& pcm, std::size_t channel = 0,
                                   std::size_t channels = 1) {
  std::vector<float> out;
  for (std::size_t i = channel; i < pcm.size(); i += channels) out.push_back(pcm[i]);
  return out;
}
