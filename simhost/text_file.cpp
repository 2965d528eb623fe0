/*
 * Reads a file the user named and checks that its bytes are NUL-free UTF-8, with `reason` set only
 * when a check fails.
 */
#include "simhost/text_file.h"

#include <cerrno>
#include <cstring>

#include "platform/os/file_system.h"
#include "platform/os/text_encoding.h"

namespace simhost {

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::string& reason) {
  std::error_code error;
  // A folder opens for reading on some systems; only the read would fail.
  if (std::filesystem::is_directory(file, error)) {
    // EISDIR's text gives the same reason a failed read of a folder would give.
    reason = std::strerror(EISDIR);
    return std::nullopt;
  }
  auto bytes = qev::os::readWholeFile(file, error);
  if (!bytes) reason = error.message();
  return bytes;
}

bool isText(std::string_view bytes, std::string& reason) {
  // Steps one whole sequence at a time, so any reported offset is where a sequence starts; empty
  // input is text.
  for (std::size_t at = 0; at < bytes.size();) {
    // NUL is a valid one-byte UTF-8 sequence, so it is refused here before the length check.
    if (bytes[at] == '\0') {
      reason = "it holds a NUL byte at offset " + std::to_string(at);
      return false;
    }
    const std::size_t length = qev::os::utf8SequenceLength(bytes, at);
    if (length == 0) {
      reason = "it is not UTF-8 text (byte offset " + std::to_string(at) + ")";
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace simhost
