// One JSON object on one line, built field by field, for the trace.
// Numbers that JSON cannot carry (NaN, infinities) are written as the
// strings "nan", "inf" and "-inf".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace simhost {

class JsonLine {
 public:
  JsonLine& field(std::string_view key, std::string_view text);
  JsonLine& field(std::string_view key, const char* text) {
    return field(key, std::string_view(text));
  }
  JsonLine& field(std::string_view key, bool flag);
  JsonLine& field(std::string_view key, double number);
  JsonLine& field(std::string_view key, std::int64_t number);
  JsonLine& field(std::string_view key, std::uint64_t number);
  JsonLine& field(std::string_view key, const std::vector<std::string>& texts);

  // The object, closed, without a line end.
  std::string str() const { return text_ + "}"; }

 private:
  void key(std::string_view key);

  std::string text_ = "{";
};

// `text` as a JSON string literal, quotes included. Bytes that are not
// UTF-8 (a script may print any) become U+FFFD, so the line stays JSON.
std::string jsonString(std::string_view text);

}  // namespace simhost
