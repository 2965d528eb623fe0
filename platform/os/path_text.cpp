#include "platform/os/path_text.h"

#include "platform/os/text_encoding.h"

namespace qev::os {

#ifdef _WIN32
std::string pathText(const std::filesystem::path& path) {
  const std::wstring& units = path.native();
  return utf8FromUtf16(std::u16string(units.begin(), units.end()));
}

std::filesystem::path pathFromText(std::string_view text) {
  const std::u16string units = utf16FromUtf8(text);
  return std::filesystem::path(std::wstring(units.begin(), units.end()));
}
#else
std::string pathText(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path pathFromText(std::string_view text) {
  return std::filesystem::path(std::string(text));
}
#endif

}  // namespace qev::os
