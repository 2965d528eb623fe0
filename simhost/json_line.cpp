/*
 * Builds a one-line JSON object by appending to text that starts as "{": each field call writes a
 * separating comma, the quoted key and the value, and str() adds the closing brace. Strings pass
 * through jsonString, which escapes quotes, backslashes and control bytes and copies valid UTF-8
 * sequences unchanged.
 */
#include "simhost/json_line.h"

#include <cmath>
#include <cstdio>

#include "platform/os/text_encoding.h"
#include "simhost/number_text.h"

namespace simhost {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    // A byte at 0x80 or above starts a multibyte sequence; a length of zero replaces just this one
    // byte with U+FFFD, and the next byte is examined afresh.
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = qev::os::utf8SequenceLength(text, at);
      if (length == 0) {
        out += "\uFFFD";
      } else {
        out.append(text.substr(at, length));
        // Minus one because the loop's ++at steps past the sequence's last byte.
        at += length - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

void JsonLine::key(std::string_view name) {
  // text_ is just "{" before the first field, so a size above one means an earlier field needs a
  // comma after it.
  if (text_.size() > 1) text_ += ',';
  text_ += jsonString(name);
  text_ += ':';
}

JsonLine& JsonLine::field(std::string_view name, std::string_view text) {
  key(name);
  text_ += jsonString(text);
  return *this;
}

JsonLine& JsonLine::field(std::string_view name, bool flag) {
  key(name);
  text_ += flag ? "true" : "false";
  return *this;
}

JsonLine& JsonLine::field(std::string_view name, double number) {
  if (std::isnan(number)) return field(name, "nan");
  if (std::isinf(number)) return field(name, number > 0 ? "inf" : "-inf");
  key(name);
  text_ += formatNumber(number);
  return *this;
}

JsonLine& JsonLine::field(std::string_view name, std::int64_t number) {
  key(name);
  text_ += std::to_string(number);
  return *this;
}

JsonLine& JsonLine::field(std::string_view name, std::uint64_t number) {
  key(name);
  text_ += std::to_string(number);
  return *this;
}

JsonLine& JsonLine::field(std::string_view name, const std::vector<std::string>& texts) {
  key(name);
  text_ += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) text_ += ',';
    text_ += jsonString(texts[i]);
  }
  text_ += ']';
  return *this;
}

}  // namespace simhost
