// The run's sound as one WAV file that covers the whole simulated time: what
// the audio engine mixes, and silence for the time no engine was running
// (before the aircraft's sounds start, between a kill and an install), so the
// file lasts exactly as long as the frames run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <ostream>

#include "platform/audio/wav_writer.h"

namespace simhost {

class WavRecording {
 public:
  WavRecording(const std::filesystem::path& file, std::uint32_t channels, std::uint32_t sampleRate);
  // To a stream (standard output), whose header keeps its sizes unknown.
  WavRecording(std::ostream& out, std::uint32_t channels, std::uint32_t sampleRate);

  bool ok() const { return writer_.ok(); }

  // A pass of mixed output (interleaved frames), from the audio thread.
  void mixed(const float* samples, std::size_t frames);
  // Once the host has mixed the run's first `frames` frames: silence for
  // those no engine delivered.
  void coverTo(std::uint64_t frames);
  std::uint64_t framesWritten() const;
  // Completes the header; false when a write failed.
  bool close();

 private:
  mutable std::mutex lock_;
  xaudio2_host::WavWriter writer_;
  std::uint32_t channels_;
  std::uint64_t written_ = 0;
};

}  // namespace simhost
