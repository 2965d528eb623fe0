#include "platform/simconnect/text_match.h"

#include <algorithm>

namespace simconnect_standin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return asciiLower(x) < asciiLower(y); });
}

std::string normalisedInputDefinition(std::string_view definition) {
  std::string result;
  for (char c : definition) {
    if (c == '+') {
      while (!result.empty() && isBlank(result.back())) result.pop_back();
    } else if (isBlank(c) && (result.empty() || result.back() == '+')) {
      continue;
    }
    result.push_back(asciiLower(c));
  }
  while (!result.empty() && isBlank(result.back())) result.pop_back();
  return result;
}

}  // namespace simconnect_standin
