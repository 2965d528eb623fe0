/*
 * Walks each '&' of the text once, raising the report's type from a group's two letters and its
 * coverage from the digit six characters before it.
 */
#include "script/cloud_groups.h"

#include <algorithm>
#include <cstdint>

#include "bridge/truncate.h"

namespace {

constexpr std::size_t kCoverageOffset = 6;

// The type only moves up: "CB" sets 4 outright, as nothing ranks above it; any other pair leaves
// it as it is.
void raiseType(std::string_view type, double& current) {
  if (type == "CB")
    current = 4;
  else if (type == "CU" && current < 3)
    current = 3;
  else if (type == "ST" && current < 2)
    current = 2;
  else if (type == "CI" && current < 1)
    current = 1;
}

}  // namespace

void raiseCloudReport(std::string_view text, CloudReport& report) {
  // The very first character is never a group's '&'.
  for (std::size_t at = text.find('&', 1); at != std::string_view::npos;
       at = text.find('&', at + 1)) {
    // Characters at + 3 to at + 5 must all exist: in a 10-character text, an '&' at 4 is the last
    // that can be a group.
    if (at + 5 >= text.size() || text.substr(at + 3, 3) != "000") continue;
    raiseType(text.substr(at + 1, 2), report.type);
    if (at < kCoverageOffset) continue;
    // The byte less '0': '5' gives 5 and '9' gives 9, which the test below skips.
    const auto digit = static_cast<std::int8_t>(
        static_cast<unsigned char>(text[at - kCoverageOffset]) - static_cast<unsigned char>('0'));
    if (digit <= 8)
      report.coverage = std::max<std::int32_t>(truncateToInt32(report.coverage), digit);
  }
}
