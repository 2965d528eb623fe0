/*
 * Converts script numbers to ids and floats, keeping each conversion within the range C++ defines.
 */
#include "sound/script_numbers.h"

#include <cmath>
#include <limits>

std::uint32_t scriptIdBits(double number) {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // Written negated so that NaN, which fails every comparison, also returns 0.
  if (!(number >= -kLimit && number < kLimit)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
}

float scriptSingle(double number) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  if (std::fabs(number) > std::numeric_limits<float>::max())
    return number > 0 ? kInfinity : -kInfinity;
  return static_cast<float>(number);
}
