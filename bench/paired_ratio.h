// The ratio of two costs measured side by side: each repetition runs both,
// in alternating order so neither always goes first, and the ratio of the
// pair is taken; the median of the pairs is reported. On a shared, loaded
// machine the load shifts both halves of a pair alike, where bare times
// would drift with it.
#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

struct PairedRatio {
  double median = 0;
  double low = 0;   // the smallest pair's ratio
  double high = 0;  // the largest
  int pairs = 0;
};

// `numerator` and `denominator` each run once and return their cost (any
// unit, the same for both).
template <typename Numerator, typename Denominator>
PairedRatio pairedRatio(int repetitions, Numerator numerator, Denominator denominator) {
  std::vector<double> ratios;
  ratios.reserve(static_cast<std::size_t>(repetitions));
  for (int r = 0; r < repetitions; ++r) {
    double top = 0;
    double bottom = 0;
    if (r % 2 == 0) {
      top = numerator();
      bottom = denominator();
    } else {
      bottom = denominator();
      top = numerator();
    }
    if (bottom > 0) ratios.push_back(top / bottom);
  }
  PairedRatio result;
  if (ratios.empty()) return result;
  std::sort(ratios.begin(), ratios.end());
  const std::size_t n = ratios.size();
  result.median = n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
  result.low = ratios.front();
  result.high = ratios.back();
  result.pairs = static_cast<int>(n);
  return result;
}

// One line: what the ratio compares, its median, the spread and the goal.
inline void printRatio(const char* what, const PairedRatio& ratio, const char* goal) {
  std::printf("%s = %.3f (median of %d paired repetitions, %.3f to %.3f; goal %s)\n", what,
              ratio.median, ratio.pairs, ratio.low, ratio.high, goal);
}

}  // namespace bench
