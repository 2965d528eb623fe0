// The cloud groups of a weather observation: every '&' whose characters 3
// to 5 after it read "000" is a cloud group, with its type in the two
// characters after the '&' and its coverage digit six characters before it.
#pragma once

#include <string_view>

struct CloudReport {
  double type = 0;      // 1 "CI", 2 "ST", 3 "CU", 4 "CB"
  double coverage = 0;  // eighths, at most 8
};

// Raises the report by every cloud group of the text; never lowers the type.
// Reads nothing outside the text: a group too near either end is judged
// only by the characters that exist (a '&' fewer than six characters from
// the start gives no coverage, one too near the end is no group).
void raiseCloudReport(std::string_view text, CloudReport& report);
