#include "script/cloud_groups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A cloud group as the host writes it: the coverage digit six characters
// before the '&', the type and the code after it.
std::string group(char coverage, const char* type, const char* code = "000") {
  return std::string(" ") + coverage + "BKNxx&" + type + code;
}

// The text in a heap block of exactly its size, so a read beyond either end
// is caught by the address sanitizer.
CloudReport parse(const std::string& text, CloudReport report = {}) {
  auto block = std::make_unique<char[]>(text.size());
  std::copy(text.begin(), text.end(), block.get());
  raiseCloudReport(std::string_view(block.get(), text.size()), report);
  return report;
}

TEST(CloudGroups, RaiseTypeAndCoverage) {
  const struct {
    std::string text;
    CloudReport before;
    double type;
    double coverage;
  } cases[] = {
      {"KXYZ" + group('3', "CB") + group('2', "CU"), {}, 4, 3},
      {group('3', "CU") + group('7', "ST") + group('5', "CI"), {}, 3, 7},
      {group('9', "ST"), {}, 2, 0},
      {group('6', "CB", "001"), {}, 0, 0},
      {group('6', "XX"), {}, 0, 6},
      {group('2', "ST"), {3, 5}, 3, 5},
      {group('2', "CI"), {0, 5.9}, 1, 5},  // coverage is compared truncated
      {group('4', "CU"), {0, NAN}, 3, 4},
      {group('\xB0', "CU"), {0, 5}, 3, 5},  // a far-off digit is negative, never raises
      {"&CB000 and nothing else", {}, 0, 0},
      {"x&CB000", {}, 4, 0},  // too near the start for a coverage digit
      {"1234567&CB00", {}, 0, 0},
      {"1234567&CB0", {}, 0, 0},
      {"1234567&", {}, 0, 0},
      {"", {}, 0, 0},
  };
  for (const auto& c : cases) {
    const CloudReport after = parse(c.text, c.before);
    EXPECT_EQ(after.type, c.type) << c.text;
    EXPECT_EQ(after.coverage, c.coverage) << c.text;
  }
}

}  // namespace
