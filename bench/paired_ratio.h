// Ratios of timings taken side by side. On a shared machine the load
// changes from one moment to the next, so two things timed minutes apart do
// not compare. Each round here times every contender once, right after one
// another, in an order that rotates from round to round; each round gives
// its own ratio, and the median of those ratios is what is reported.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

// Seconds per call of `work`, over `calls` calls.
inline double secondsPerCall(const std::function<void()>& work, std::size_t calls) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < calls; ++i) work();
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return spent.count() / static_cast<double>(calls);
}

// times[c][r]: seconds per call of contender c in round r.
inline std::vector<std::vector<double>> pairedRounds(
    const std::vector<std::function<void()>>& contenders, std::size_t calls, int rounds) {
  std::vector<std::vector<double>> times(contenders.size());
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < contenders.size(); ++k) {
      const std::size_t c = (k + static_cast<std::size_t>(round)) % contenders.size();
      times[c].push_back(secondsPerCall(contenders[c], calls));
    }
  }
  return times;
}

// The value below which the share q (0..1) of the values lies (nearest rank).
inline double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto rank = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                   values.end());
  return values[rank];
}

struct RatioSummary {
  double median = 0;
  double lowQuartile = 0;
  double highQuartile = 0;
};

// The ratio numerator/denominator of each round, summarised.
inline RatioSummary pairedRatio(const std::vector<double>& numerator,
                                const std::vector<double>& denominator) {
  std::vector<double> ratios;
  for (std::size_t r = 0; r < numerator.size() && r < denominator.size(); ++r)
    if (denominator[r] > 0) ratios.push_back(numerator[r] / denominator[r]);
  return {quantile(ratios, 0.5), quantile(ratios, 0.25), quantile(ratios, 0.75)};
}

}  // namespace bench
