// Why the worker gave a sound up. Raising it ends the sound; the message is
// kept for a debugger only.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

class SoundException : public std::exception {
 public:
  explicit SoundException(std::string text) : message_(std::move(text)) {}
  SoundException(const std::string& text, std::uint32_t packId)
      : message_(text + std::to_string(packId)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
