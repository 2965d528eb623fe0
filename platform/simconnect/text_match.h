// Name comparisons as the host makes them: event, system-event, state and
// client-data names ignore case; input definitions also ignore the blanks
// around the '+' that joins a key to its modifiers. Case is ASCII case only,
// whatever the process's locale, so every host process compares names the
// same way (and a call to the locale's tolower per character once made
// routing an event cost more than the rest of the call). The stand-in host
// keys its own name tables the same way.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace simconnect_standin {

constexpr char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiLower(x) == asciiLower(y);
         });
}

// Orders as lower case, so '_' sorts before letters.
struct CaseInsensitiveLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// For hash tables keyed by names: a lookup takes the caller's text as it is,
// with no folded copy and one pass to hash it.
struct CaseInsensitiveHash {
  using is_transparent = void;
  // FNV-1a over the folded bytes: names are short, so a simple byte hash
  // beats anything that needs the folded text first.
  std::size_t operator()(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
      hash ^= static_cast<unsigned char>(asciiLower(c));
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoringCase(a, b); }
};

// "Shift + A" and "shift+a" give the same text.
std::string normalisedInputDefinition(std::string_view definition);

// Whether the definition names a joystick axis ("joystick:0:slider",
// "joystick:1:zaxis"), which reports a position, rather than a key or a
// joystick button ("joystick:0:button:3"), which is pressed and released.
bool isAxisInput(std::string_view definition);

}  // namespace simconnect_standin
