/*
 * Splits one scenario line into tokens in a single pass from left to right. Blanks are skipped and
 * a `#` ends the line. A double quote reads to the next quote, and anything else is a bare word
 * that runs to a blank or a `#`.
 */
#include "simhost/scenario_tokens.h"

namespace simhost {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::vector<Token>> tokenizeLine(std::string_view line, std::string& error) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
    } else if (line[i] == '#') {
      break;
    } else if (line[i] == '"') {
      const auto close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        error = "unterminated string";
        return std::nullopt;
      }
      tokens.push_back({std::string(line.substr(i + 1, close - i - 1)), true});
      i = close + 1;
      // A closing quote must be followed by a blank, a `#` or the end of the line, so `"a"b` is
      // refused rather than read as two tokens.
      if (i < line.size() && !isBlank(line[i]) && line[i] != '#') {
        error = "no blank after the string \"" + tokens.back().text + "\"";
        return std::nullopt;
      }
    } else {
      const auto start = i;
      while (i < line.size() && !isBlank(line[i]) && line[i] != '#') ++i;
      const auto word = line.substr(start, i - start);
      if (word.find('"') != std::string_view::npos) {
        error = "stray double quote in " + std::string(word);
        return std::nullopt;
      }
      tokens.push_back({std::string(word), false});
    }
  }
  return tokens;
}

}  // namespace simhost
