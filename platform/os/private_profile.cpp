/*
 * Reads ini sections by scanning line by line. readSection opens the file through windowsPath,
 * finds the first header matching the section, and collects that section's entries.
 * privateProfileString and privateProfileSection then shape those entries into one value or into a
 * NUL-separated block. The file is read again on every call; nothing is cached.
 */
#include "platform/os/private_profile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace qev::os {
namespace {

struct Entry {
  std::string name;
  std::optional<std::string> value;  // none for a line without '='
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
  });
}

// The entries of the first section of that name; none when the file or the
// section is missing.
std::optional<std::vector<Entry>> readSection(const std::string& fileName,
                                              std::string_view section) {
  std::ifstream in(windowsPath(fileName), std::ios::binary);
  if (!in) return std::nullopt;
  std::optional<std::vector<Entry>> found;
  bool inSection = false;
  std::string line;
  while (std::getline(in, line)) {
    std::string_view text = trim(line);
    // Lines are trimmed before the checks, so an indented ';' still marks a comment.
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      // A line starting with '[' but lacking ']' falls through and is read as an entry. The name
      // runs to the last ']', so "[a]b]" names "a]b".
      if (const auto close = text.rfind(']'); close != std::string_view::npos) {
        // Any header after the matching section ends the scan, so later sections of the same name
        // are ignored.
        if (found) break;
        inSection = equalNoCase(text.substr(1, close - 1), section);
        if (inSection) found.emplace();
        continue;
      }
    }
    if (!inSection) continue;
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) {
      found->push_back({std::string(text), std::nullopt});
    } else {
      found->push_back(
          {std::string(trim(text.substr(0, equals))), std::string(trim(text.substr(equals + 1)))});
    }
  }
  return found;
}

}  // namespace

std::filesystem::path windowsPath(std::string_view path) {
  std::string native;
  std::size_t start = 0;
  while (true) {
    const auto end = path.find('\\', start);
    // For the last name, npos is passed as the count, which takes the rest of the text.
    std::string_view name = path.substr(start, end == std::string_view::npos ? end : end - start);
    // Names made only of dots (".", "..", "...") and empty names stay as they are. Others lose
    // trailing dots and blanks: "texture. " becomes "texture".
    if (name.find_first_not_of('.') != std::string_view::npos) {
      while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    }
    native += name;
    if (end == std::string_view::npos) break;
    native += '/';
    start = end + 1;
  }
  return native;
}

std::string profileFileLocation(std::string_view fileName) {
  const std::filesystem::path path = windowsPath(fileName);
  std::error_code noCurrentFolder;
  // When the current folder cannot be read, the path is used as given.
  const std::filesystem::path absolute = std::filesystem::absolute(path, noCurrentFolder);
  const std::u8string text = (noCurrentFolder ? path : absolute).lexically_normal().u8string();
  return std::string(text.begin(), text.end());
}

std::string privateProfileString(const std::string& fileName, std::string_view section,
                                 std::string_view key, std::size_t capacity) {
  // Capacity 0 leaves no room even for a terminator. Returning here also keeps capacity - 1 below
  // from wrapping.
  if (capacity == 0) return {};
  const auto entries = readSection(fileName, section);
  if (!entries) return {};
  const auto entry = std::find_if(entries->begin(), entries->end(),
                                  [key](const Entry& e) { return equalNoCase(e.name, key); });
  // A line without '=' has a name but no value, and yields empty just like a missing key.
  if (entry == entries->end() || !entry->value) return {};
  std::string_view value = *entry->value;
  // Quotes are dropped only when both ends carry the same kind: "\"ab\"" becomes "ab", while
  // "\"ab'" stays.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  // With capacity 4 and value "abcdef" the result is "abc".
  return std::string(value.substr(0, capacity - 1));
}

std::size_t privateProfileSection(const std::string& fileName, std::string_view section,
                                  std::span<char> buffer) {
  // A buffer under two bytes gets at most one NUL, and the result is 0.
  if (buffer.size() < 2) {
    if (!buffer.empty()) buffer[0] = '\0';
    return 0;
  }
  std::string lines;
  if (const auto entries = readSection(fileName, section)) {
    for (const Entry& entry : *entries) {
      lines += entry.name;
      if (entry.value) lines += '=' + *entry.value;
      lines += '\0';
    }
  }
  // Entries "a=1" and "b" give "a=1\0b\0", which is 6 bytes and fits a 7-byte buffer with the
  // final NUL.
  if (lines.size() + 1 <= buffer.size()) {
    std::memcpy(buffer.data(), lines.data(), lines.size());
    buffer[lines.size()] = '\0';
    return lines.size();
  }
  // With a 5-byte buffer the same text keeps "a=1" and two NULs, and the result is 3.
  const std::size_t kept = buffer.size() - 2;
  std::memcpy(buffer.data(), lines.data(), kept);
  buffer[kept] = '\0';
  buffer[kept + 1] = '\0';
  return kept;
}

}  // namespace qev::os
