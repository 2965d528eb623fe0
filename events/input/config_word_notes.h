// What the maker is told about the words of a read axisConfig.cfg line that
// the reader passes over or takes without effect: an axis bound to what is
// no joystick axis, an invert word other than "True", words after the last
// one a line holds. The reader keeps its rule; a mistyped word would
// otherwise leave an axis unmoved or not inverted without a word.
#pragma once

#include <string>
#include <vector>

namespace events {

// The messages for an axis line whose name is a binding, one for each word
// not understood, without the file and line.
std::vector<std::string> axisLineWordNotes(const std::vector<std::string>& words);

// The same for a key line: the words after its key. Whether a keyboard or
// joystick has the key is the host's to say, as it binds it.
std::vector<std::string> keyLineWordNotes(const std::vector<std::string>& words);

}  // namespace events
