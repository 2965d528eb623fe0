// UTF-8 and UTF-16, the two encodings the module's text meets: its messages,
// traces and scripts are UTF-8, the Windows system's names and paths UTF-16.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qev::os {

// The length of the UTF-8 sequence that starts at byte `at`, or 0 when
// none does there: a bad lead byte, a missing continuation, an overlong
// form, a UTF-16 surrogate or a code point beyond U+10FFFF.
std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at);

// The conversions never fail: what is not a valid sequence of its encoding
// (an unpaired surrogate; a byte that starts no valid UTF-8 sequence)
// becomes U+FFFD, one for each such unit or byte.
std::string utf8FromUtf16(std::u16string_view units);
std::u16string utf16FromUtf8(std::string_view text);

#ifdef _WIN32
// The same for the system's own wide text, UTF-16 in wchar_t.
std::string utf8FromWide(std::wstring_view units);
std::wstring wideFromUtf8(std::string_view text);
#endif

}  // namespace qev::os
