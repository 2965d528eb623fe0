// Narrowing to single precision without undefined conversions: values
// beyond float's range become infinities of their sign, NaN stays NaN.
#pragma once

#include <cfloat>
#include <cmath>

inline float toSinglePrecision(double value) {
  if (std::isnan(value)) return NAN;
  if (std::fabs(value) > FLT_MAX)
    return std::copysign(HUGE_VALF, static_cast<float>(value > 0 ? 1 : -1));
  return static_cast<float>(value);
}
