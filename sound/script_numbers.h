// How the "Sound" functions read the script's numbers: ids truncated toward
// zero to 64 bits and cut to their low 32; volumes, ratios and coordinates
// in single precision.
#pragma once

#include <cstdint>

// NaN and numbers beyond the 64-bit range give 0, as the platform's
// conversion does (its "indefinite" integer has 0 in its low 32 bits).
std::uint32_t scriptIdBits(double number);
inline std::int32_t scriptSoundId(double number) {
  return static_cast<std::int32_t>(scriptIdBits(number));
}
// Numbers beyond the float range become infinities of their sign.
float scriptSingle(double number);
