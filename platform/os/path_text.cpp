/*
 * Converts between paths and UTF-8 text. On Windows it goes through the UTF-16 conversions of
 * text_encoding; elsewhere it copies the native bytes unchanged.
 */
#include "platform/os/path_text.h"

#include "platform/os/text_encoding.h"

namespace qev::os {

#ifdef _WIN32
std::string pathText(const std::filesystem::path& path) { return utf8FromWide(path.native()); }

std::filesystem::path pathFromText(std::string_view text) {
  return std::filesystem::path(wideFromUtf8(text));
}
#else
std::string pathText(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path pathFromText(std::string_view text) {
  return std::filesystem::path(std::string(text));
}
#endif

}  // namespace qev::os
