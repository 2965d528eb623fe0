// The words of one scenario line: separated by blanks, double-quoted strings
// kept whole (without their quotes; a string holds no double quote), and a
// `#` outside a string starting a comment to the end of the line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

struct Token {
  std::string text;
  bool quoted = false;
};

// None, with the reason in `error`, for a string left open or text stuck to
// a string's closing quote.
std::optional<std::vector<Token>> tokenizeLine(std::string_view line, std::string& error);

}  // namespace simhost
