/*
 * Writes the run's audio through one WavWriter and counts the frames in written_, so coverTo can
 * pad the file with silence up to a frame count. Every member locks lock_ because mixed runs on
 * the audio thread while the host calls the others.
 */
#include "simhost/wav_recording.h"

#include <algorithm>
#include <vector>

namespace simhost {

WavRecording::WavRecording(const std::filesystem::path& file, std::uint32_t channels,
                           std::uint32_t sampleRate)
    : writer_(file, channels, sampleRate), channels_(channels) {}

WavRecording::WavRecording(std::ostream& out, std::uint32_t channels, std::uint32_t sampleRate)
    : writer_(out, channels, sampleRate), channels_(channels) {}

void WavRecording::mixed(const float* samples, std::size_t frames) {
  std::lock_guard guard(lock_);
  writer_.write(samples, frames);
  // Counts frames, not samples; a frame holds one sample for each channel.
  written_ += frames;
}

void WavRecording::coverTo(std::uint64_t frames) {
  std::lock_guard guard(lock_);
  static constexpr std::size_t kChunkFrames = 4096;
  std::vector<float> silence;
  // Does nothing when written_ already reaches frames; from 1000 to 10000 it writes 4096, 4096 and
  // 808 frames.
  while (written_ < frames) {
    const auto now =
        static_cast<std::size_t>(std::min<std::uint64_t>(frames - written_, kChunkFrames));
    // Interleaved, so each frame of silence needs channels_ zeros.
    silence.assign(now * channels_, 0.0f);
    writer_.write(silence.data(), now);
    written_ += now;
  }
}

std::uint64_t WavRecording::framesWritten() const {
  std::lock_guard guard(lock_);
  return written_;
}

bool WavRecording::close() {
  std::lock_guard guard(lock_);
  return writer_.close();
}

}  // namespace simhost
