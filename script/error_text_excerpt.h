// The part of a script error's text the module shows and writes. A script
// can raise an error whose text is as large as its memory allows (tens of
// megabytes); the message box and the standard-error line get its beginning
// and a note of how much was left out, so reporting it costs the host no
// more than a page of text.
#pragma once

#include <cstddef>
#include <string>

// The most of an error's text shown: far more than any error the
// interpreter or a script's error() call makes of a sentence.
inline constexpr std::size_t kMostErrorTextBytes = 2048;

// The first `length` bytes of `text`, or, when longer than
// kMostErrorTextBytes, as many of them as fit, cut before a UTF-8
// character's start, then " [... N more bytes not shown]".
std::string errorTextExcerpt(const char* text, std::size_t length);
