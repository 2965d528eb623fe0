/*
 * Converts between UTF-8 and UTF-16 by decoding each input into code points and re-encoding them
 * with appendUtf8 or appendUtf16. utf8SequenceLength validates each UTF-8 sequence before it is
 * decoded. Invalid input is never rejected: each bad unit or byte becomes U+FFFD.
 */
#include "platform/os/text_encoding.h"

namespace qev::os {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& out, char32_t code) {
  const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    // Two bytes cover U+0080 to U+07FF: U+00E9 gives 0xC3 0xA9.
    byte(0xC0 | code >> 6);
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | code >> 12);
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | code >> 18);
    byte(0x80 | (code >> 12 & 0x3F));
    byte(0x80 | (code >> 6 & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out.push_back(static_cast<char16_t>(code));
    return;
  }
  // U+1F600 becomes 0xF600 after the subtraction, giving the pair 0xD83D 0xDE00.
  code -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
}

}  // namespace

std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // Narrowing the second byte's range for certain leads rejects overlong forms, surrogates and
  // values past U+10FFFF without decoding them.
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    // Bytes 0x80 to 0xC1 (continuations and overlong two-byte leads) and bytes from 0xF5 up never
    // start a sequence.
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid.
  if (bytes.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

std::string utf8FromUtf16(std::u16string_view units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t at = 0; at < units.size(); ++at) {
    const char16_t unit = units[at];
    if (isHighSurrogate(unit) && at + 1 < units.size() && isLowSurrogate(units[at + 1])) {
      // ++at consumes the pair's low unit. A high surrogate not followed by a low one, or a stray
      // low surrogate, becomes U+FFFD below.
      appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[++at] - 0xDC00));
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::u16string utf16FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = utf8SequenceLength(text, at);
    if (length == 0) {
      appendUtf16(out, kReplacement);
      // Only one byte is skipped, so each byte of a broken sequence gets its own U+FFFD.
      ++at;
      continue;
    }
    const auto byte = [&](std::size_t i) {
      return char32_t{static_cast<unsigned char>(text[at + i])};
    };
    // 0x7F >> length keeps the lead's payload bits: for the 3-byte lead 0xE2 the mask is 0x0F,
    // giving 2.
    char32_t code = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) code = code << 6 | (byte(i) & 0x3F);
    appendUtf16(out, code);
    at += length;
  }
  return out;
}

#ifdef _WIN32
std::string utf8FromWide(std::wstring_view units) {
  // wchar_t holds 16-bit UTF-16 units on Windows, so each unit copies straight into char16_t.
  return utf8FromUtf16(std::u16string(units.begin(), units.end()));
}

std::wstring wideFromUtf8(std::string_view text) {
  const std::u16string units = utf16FromUtf8(text);
  return std::wstring(units.begin(), units.end());
}
#endif

}  // namespace qev::os
