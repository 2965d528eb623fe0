#include "platform/audio/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace xaudio2_host {
namespace {

constexpr std::uint32_t kHeaderBytes = 44;
constexpr std::uint32_t kUnknownSize = std::numeric_limits<std::uint32_t>::max();

void put16(std::ostream& out, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}

void put32(std::ostream& out, std::uint32_t value) {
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
    : file_(file, std::ios::binary | std::ios::trunc),
      out_(&file_),
      open_(file_.is_open()),
      channels_(channels),
      sampleRate_(sampleRate) {
  writeHeader();
}

WavWriter::WavWriter(std::ostream& out, std::uint32_t channels, std::uint32_t sampleRate)
    : out_(&out), open_(true), channels_(channels), sampleRate_(sampleRate) {
  writeHeader();
}

// The sizes are unknown until the end: the largest a size holds, which
// readers take as "to the end of the stream", stays where the file cannot be
// rewound (a pipe, a stream); close() completes them everywhere else.
void WavWriter::writeHeader() {
  std::ostream& out = *out_;
  out.write("RIFF", 4);
  put32(out, kUnknownSize);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, static_cast<std::uint16_t>(channels_));
  put32(out, sampleRate_);
  put32(out, sampleRate_ * channels_ * 2);
  put16(out, static_cast<std::uint16_t>(channels_ * 2));
  put16(out, 16);
  out.write("data", 4);
  put32(out, kUnknownSize);
}

WavWriter::~WavWriter() { close(); }

void WavWriter::write(const float* samples, std::size_t frames) {
  if (!open_) return;
  const std::size_t count = frames * channels_;
  for (std::size_t i = 0; i < count; ++i)
    put16(*out_, static_cast<std::uint16_t>(toPcm16(samples[i])));
  dataBytes_ += count * 2;
}

bool WavWriter::close() {
  if (!open_) return false;
  open_ = false;
  if (out_ != &file_) {
    out_->flush();
    return !out_->fail();
  }
  const std::uint32_t data = clampSize(dataBytes_);
  const bool rewinds = file_.tellp() != std::ofstream::pos_type(-1);
  if (rewinds) {
    file_.seekp(4);
    put32(file_, data + kHeaderBytes - 8);
    file_.seekp(40);
    put32(file_, data);
  }
  file_.close();
  return !file_.fail();
}

}  // namespace xaudio2_host
