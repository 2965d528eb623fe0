// What the maker is told about a line of axisConfig.cfg whose name no row of
// its section holds: the reader skips such a line, and a misspelt name would
// otherwise leave a binding unbound without a word.
#pragma once

#include <string>
#include <string_view>

namespace events {

enum class ConfigSection { kAxes, kKeys };

// The message for a skipped name, without the file and line: it says what
// the name is not, and when the name is a binding of the other section,
// differs from a binding only in letter case or is within two typing
// mistakes of one, which binding that is.
std::string unknownBindingMessage(std::string_view name, ConfigSection section);

// An editor's UTF-8 byte-order mark at the start of the file is read as
// part of the first line's first word: the message for that line, given
// the word without the mark (empty when the mark is a word of its own).
std::string byteOrderMarkMessage(std::string_view nameAfterMark, ConfigSection section);

}  // namespace events
