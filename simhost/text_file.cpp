#include "simhost/text_file.h"

#include <cerrno>
#include <cstring>

#include "platform/os/file_system.h"

namespace simhost {

std::size_t utf8SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (bytes.size() - at < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& reason) {
  std::error_code error;
  // A folder opens for reading on some systems; only the read would fail.
  if (std::filesystem::is_directory(file, error)) {
    reason = std::strerror(EISDIR);
    return std::nullopt;
  }
  auto bytes = qev::os::readWholeFile(file, error);
  if (!bytes) reason = error.message();
  return bytes;
}

bool isText(std::string_view bytes, std::string& reason) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (bytes[at] == '\0') {
      reason = "it holds a NUL byte at offset " + std::to_string(at);
      return false;
    }
    const std::size_t length = utf8SequenceLength(bytes, at);
    if (length == 0) {
      reason = "it is not UTF-8 text (byte offset " + std::to_string(at) + ")";
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace simhost
