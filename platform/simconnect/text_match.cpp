#include "platform/simconnect/text_match.h"

#include <algorithm>

namespace simconnect_standin {
namespace {

// ASCII only, whatever the process's locale: every host process compares
// names the same way (and a call to the locale's tolower per character made
// routing an event cost more than the rest of the call).
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lower(x) < lower(y); });
}

std::string normalisedInputDefinition(std::string_view definition) {
  std::string result;
  for (char c : definition) {
    if (c == '+') {
      while (!result.empty() && isBlank(result.back())) result.pop_back();
    } else if (isBlank(c) && (result.empty() || result.back() == '+')) {
      continue;
    }
    result.push_back(lower(c));
  }
  while (!result.empty() && isBlank(result.back())) result.pop_back();
  return result;
}

}  // namespace simconnect_standin
