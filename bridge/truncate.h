// Truncation of the 64-bit floats the host hands out into 32-bit integers.
// A plain cast is undefined for NaN, infinities and values outside the int32
// range; those give kTruncateInvalid instead, the value the processor's own
// truncating conversion yields for them, so callers see one defined code that
// no table of theirs lists.
#pragma once

#include <cstdint>
#include <limits>

inline constexpr std::int32_t kTruncateInvalid = std::numeric_limits<std::int32_t>::min();

// Truncates toward zero; NaN, infinite or out-of-range values give kTruncateInvalid.
constexpr std::int32_t truncateToInt32(double value) {
  // Every double strictly between these bounds truncates into the int32 range.
  constexpr double kBelowMin = -2147483649.0;
  constexpr double kAboveMax = 2147483648.0;
  if (!(value > kBelowMin && value < kAboveMax)) return kTruncateInvalid;
  return static_cast<std::int32_t>(value);
}
