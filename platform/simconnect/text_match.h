// Name comparisons as the host makes them: event, system-event, state and
// client-data names ignore case; input definitions also ignore the blanks
// around the '+' that joins a key to its modifiers.
#pragma once

#include <string>
#include <string_view>

namespace simconnect_standin {

bool equalsIgnoringCase(std::string_view a, std::string_view b);

struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// "Shift + A" and "shift+a" give the same text.
std::string normalisedInputDefinition(std::string_view definition);

}  // namespace simconnect_standin
