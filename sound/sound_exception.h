// Why the worker gave a sound up. Raising it ends the sound; the message is
// kept for a debugger only, the cause for the line an aircraft maker reads.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

enum class SoundFailure {
  EmptyPack,      // no pack was loaded
  MissingEntry,   // the pack holds no entry of the pack id
  StreamRefused,  // the decoder cannot open the entry's stream
  VoiceRefused,   // the audio engine made no voice for the stream's format
  SubmitFailed,   // the audio engine took no buffer
  DecoderError,   // the decoder failed while reading
};

class SoundException : public std::exception {
 public:
  SoundException(SoundFailure failure, std::string text)
      : failure_(failure), message_(std::move(text)) {}
  SoundException(SoundFailure failure, const std::string& text, std::uint32_t packId)
      : failure_(failure), message_(text + std::to_string(packId)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  SoundFailure failure() const { return failure_; }

 private:
  SoundFailure failure_;
  std::string message_;
};
