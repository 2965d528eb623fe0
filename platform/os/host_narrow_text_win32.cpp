/*
 * Converts text between UTF-8 and the ANSI code page by way of UTF-16, giving the input back
 * unchanged when that code page is UTF-8 and empty text when a conversion fails.
 */
#include <windows.h>

#include <climits>

#include "platform/os/host_narrow_text.h"
#include "platform/os/text_encoding.h"

namespace qev::os {

std::string hostNarrowText(std::string_view utf8) {
  if (GetACP() == CP_UTF8) return std::string(utf8);
  const std::wstring wide = wideFromUtf8(utf8);
  // Empty UTF-16, or UTF-16 too long for the int count the call takes, yields empty text.
  if (wide.empty() || wide.size() > INT_MAX) return {};
  const int units = static_cast<int>(wide.size());
  // The first call, with no buffer, only measures; because the length is passed explicitly, no
  // terminator is counted, and its result is exactly what the second call fills.
  const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr,
                                        0, nullptr, nullptr);
  if (bytes <= 0) return {};
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, text.data(), bytes, nullptr,
                      nullptr);
  return text;
}

std::string utf8FromHostNarrowText(std::string_view narrow) {
  if (GetACP() == CP_UTF8) return std::string(narrow);
  // The same length limit and the same measure-then-fill order as in the other direction.
  if (narrow.empty() || narrow.size() > INT_MAX) return {};
  const int bytes = static_cast<int>(narrow.size());
  const int units = MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, nullptr, 0);
  if (units <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_ACP, 0, narrow.data(), bytes, wide.data(), units);
  return utf8FromWide(wide);
}

}  // namespace qev::os
