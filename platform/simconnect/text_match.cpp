/*
 * Implements the ASCII case-folding order and the input-definition helpers. Definitions are
 * lowered and stripped of blanks at both ends and around each '+', and axis detection works on
 * that normalised text.
 */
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
    // For " Shift + A", the leading blank is skipped, the blank before '+' is popped when '+'
    // arrives, and the one after it is skipped, giving "shift+a".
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

bool isAxisInput(std::string_view definition) {
  // "joystick:N:" and a name that is not a button.
  const std::string text = normalisedInputDefinition(definition);
  constexpr std::string_view kJoystick = "joystick:";
  if (!text.starts_with(kJoystick)) return false;
  const auto control = text.find(':', kJoystick.size());
  // A device number is required between the colons, so "joystick::x" fails. A name of "button", or
  // one starting "button:", is a button; anything else counts as an axis.
  if (control == std::string::npos || control == kJoystick.size()) return false;
  const std::string_view name = std::string_view(text).substr(control + 1);
  return !name.empty() && name.substr(0, name.find(':')) != "button";
}

}  // namespace simconnect_standin
