/*
 * Parses and formats numbers with std::from_chars and std::to_chars; parsing succeeds only when
 * the whole text is consumed and, for integers, in range.
 */
#include "simhost/number_text.h"

#include <charconv>

namespace simhost {
namespace {

// from_chars takes a leading '-' but not a '+'.
std::string_view withoutPlus(std::string_view text) {
  // Only a plus followed by something other than '-' is dropped: "+-3" keeps its plus and fails,
  // and a lone "+" stays and fails too.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
  text = withoutPlus(text);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseInteger(std::string_view text, std::int64_t min,
                                         std::int64_t max) {
  text = withoutPlus(text);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Range is checked after a clean parse, so "300" with max 255 fails just like a non-number.
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::string formatNumber(double value) {
  char digits[32];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

}  // namespace simhost
