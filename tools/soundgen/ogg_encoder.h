// Test and example sounds: simple signals, encoded to Ogg Vorbis with
// libvorbisenc.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

struct Pcm {
  std::uint32_t channels = 1;
  std::uint32_t sampleRate = 44100;
  std::vector<std::int16_t> samples;  // interleaved
  std::size_t frames() const { return samples.size() / channels; }
};

// A sine tone; in stereo the right channel is a fifth above the left.
Pcm tone(double frequency, std::size_t frames, std::uint32_t channels, std::uint32_t sampleRate,
         double amplitude = 0.5);
// White noise from a fixed seed.
Pcm noise(std::uint32_t seed, std::size_t frames, std::uint32_t channels, std::uint32_t sampleRate,
          double amplitude = 0.3);

// One logical Ogg Vorbis stream; no frames gives a stream of headers only.
std::vector<std::uint8_t> encodeOggVorbis(const Pcm& pcm, float quality = 0.4f, int serial = 1);

}  // namespace soundgen
