// Hash tables keyed by names compared without regard to (ASCII) case, as the
// host compares variable, unit and event names. A lookup takes the caller's
// text as it is: no upper-case copy, no allocation, one pass to hash it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace simhost {

constexpr unsigned char foldCase(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

struct CaseInsensitiveHash {
  using is_transparent = void;
  // FNV-1a over the folded bytes: names are short, so a simple byte hash
  // beats anything that needs the folded text first.
  std::size_t operator()(std::string_view name) const {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : name) {
      hash ^= foldCase(static_cast<unsigned char>(c));
      hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};

struct CaseInsensitiveEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
};

template <typename Value>
using CaseInsensitiveMap =
    std::unordered_map<std::string, Value, CaseInsensitiveHash, CaseInsensitiveEqual>;

}  // namespace simhost
