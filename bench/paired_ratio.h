// Ratios of timings taken side by side. On a shared machine the load
// changes from one moment to the next, so two things timed minutes apart do
// not compare. Each round here times every contender once, right after one
// another, in an order that rotates from round to round; each round gives
// its own ratio, and the median of those ratios is what is reported.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace bench {

// A count given on the command line (pairs, rounds, calls): a whole number
// from `least` to 100000, or the program stops with a message naming the
// option and the text it was given.
inline long countArgument(const char* program, const char* what, const char* text, long least = 1) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < least || value > 100000) {
    std::fprintf(stderr, "%s: %s must be a whole number from %ld to 100000, not '%s'\n", program,
                 what, least, text);
    std::exit(2);
  }
  return value;
}

// The pairs a program's only argument asks for (`fallback` without one); a
// second argument stops it with its usage.
inline int pairsArgument(int argc, char** argv, int fallback) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [PAIRS]\n", argv[0]);
    std::exit(2);
  }
  return argc > 1 ? static_cast<int>(countArgument(argv[0], "PAIRS", argv[1])) : fallback;
}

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

// The same for two costs each measured by its own run (CPU time, bytes a
// second): each repetition runs both, in alternating order so neither always
// goes first.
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
