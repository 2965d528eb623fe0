// Whether the module can play an Ogg Vorbis stream, checked as the module
// opens and plays it: the packer refuses anything else, which would only
// fail, or play wrongly, when the aircraft first plays the sound.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace soundpack {

struct StreamFacts {
  std::uint32_t channels = 0;
  std::uint32_t rate = 0;  // samples a second
  double seconds = 0;
};

// The stream's facts, or the rule it breaks ("not an Ogg Vorbis stream",
// "has 65 channels; the engine plays 1 to 64", "cut short: ...", a link of a
// chained stream in another format than the first, a decoding error). A WAV
// file is named as one, with how to encode it.
std::variant<StreamFacts, std::string> checkStream(std::span<const std::uint8_t> bytes);

}  // namespace soundpack
