// Whether bytes hold an Ogg Vorbis stream the module's decoder opens: the
// packer refuses anything else, which would only fail when the aircraft
// first plays the sound.
#pragma once

#include <cstdint>
#include <span>

namespace soundpack {

bool isOggVorbis(std::span<const std::uint8_t> bytes);

}  // namespace soundpack
