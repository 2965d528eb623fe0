#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace xaudio2_host {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kUnknownSize = std::numeric_limits<std::uint32_t>::max();

void put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void put32(std::ofstream& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.put(static_cast<char>((value >> shift) & 0xFF));
}

std::int16_t toPcm16(float sample) {
  if (std::isnan(sample)) return 0;
  const float clipped = std::fmin(std::fmax(sample, -1.0f), 1.0f);
  return static_cast<std::int16_t>(std::lrint(clipped * 32767.0f));
}

// The RIFF sizes are 32-bit: a longer recording keeps the largest they hold.
std::uint32_t clampSize(std::uint64_t bytes) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(bytes, std::numeric_limits<std::uint32_t>::max() - kHeaderBytes));
}

}  // namespace

WavWriter::WavWriter(const std::filesystem::path& file, std::uint32_t channels,
                     std::uint32_t sampleRate)
    : out_(file, std::ios::binary | std::ios::trunc), channels_(channels), sampleRate_(sampleRate) {
  // The sizes are unknown until the end: the largest a size holds, which
  // readers take as "to the end of the stream", stays where the file cannot
  // be rewound (a pipe); close() completes them everywhere else.
  out_.write("RIFF", 4);
  put32(out_, kUnknownSize);
  out_.write("WAVEfmt ", 8);
  put32(out_, 16);
  put16(out_, 1);  // PCM
  put16(out_, static_cast<std::uint16_t>(channels_));
  put32(out_, sampleRate_);
  put32(out_, sampleRate_ * channels_ * 2);
  put16(out_, static_cast<std::uint16_t>(channels_ * 2));
  put16(out_, 16);
  out_.write("data", 4);
  put32(out_, kUnknownSize);
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const float* samples, std::size_t frames) {
  if (!out_.is_open()) return;
  const std::size_t count = frames * channels_;
  for (std::size_t i = 0; i < count; ++i)
    put16(out_, static_cast<std::uint16_t>(toPcm16(samples[i])));
  dataBytes_ += count * 2;
}

bool WavWriter::close() {
  if (!out_.is_open()) return false;
  const std::uint32_t data = clampSize(dataBytes_);
  const bool rewinds = out_.tellp() != std::ofstream::pos_type(-1);
  if (rewinds) {
    out_.seekp(4);
    put32(out_, data + kHeaderBytes - 8);
    out_.seekp(40);
    put32(out_, data);
  }
  out_.close();
  return !out_.fail();
}

}  // namespace xaudio2_host
