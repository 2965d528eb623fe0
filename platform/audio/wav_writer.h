// Writes mixed output to a WAV file (16-bit PCM), as it comes: the header's
// sizes are completed when the file is closed, unless it is a pipe or a
// stream the writer was handed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace xaudio2_host {

class WavWriter {
 public:
  WavWriter(const std::filesystem::path& file, std::uint32_t channels, std::uint32_t sampleRate);
  // Writes to `out` (standard output) as a stream: it is never rewound, so
  // the sizes stay unknown, and it stays open.
  WavWriter(std::ostream& out, std::uint32_t channels, std::uint32_t sampleRate);
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool ok() const { return out_->good(); }
  // Samples in [-1, 1]; beyond it they clip, and NaN writes silence.
  void write(const float* samples, std::size_t frames);
  // Completes the header's sizes where the file can be rewound; false when
  // any write failed.
  bool close();

 private:
  void writeHeader();

  std::ofstream file_;
  std::ostream* out_;
  bool open_;
  std::uint32_t channels_;
  std::uint32_t sampleRate_;
  std::uint64_t dataBytes_ = 0;
};

}  // namespace xaudio2_host
