/*
 * Takes apart the host's narrow paths as plain strings: where the file name starts, the
 * companion's name, the folder, and the mapping of '\' to '/' for opening. Both separators count
 * everywhere.
 */
#include "store/flight_file_names.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// Returns the index just past the last separator, or 0 when there is none: "a/b.flt" gives 2.
std::size_t fileNameStart(std::string_view path) {
  auto separator = std::find_if(path.rbegin(), path.rend(), isSeparator);
  return static_cast<std::size_t>(path.rend() - separator);
}

std::string lowerWithSlashes(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = c == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

std::string companionName(std::string_view flightFile) {
  if (flightFile.empty()) return {};
  const std::size_t nameStart = fileNameStart(flightFile);
  const std::size_t dot = flightFile.rfind('.');
  std::string name(flightFile);
  // A '.' before nameStart lies in a folder and is ignored: "x.y\f" gives "x.y\fqev", while
  // "a\b.flt" gives "a\b.qev".
  if (dot != std::string_view::npos && dot >= nameStart) name.resize(dot + 1);
  return name + "qev";
}

std::optional<std::string> hostFolder(std::string_view hostPath) {
  const std::size_t nameStart = fileNameStart(hostPath);
  // A path without a separator has no folder; "\f" gives an empty folder.
  if (nameStart == 0) return std::nullopt;
  return std::string(hostPath.substr(0, nameStart - 1));
}

bool isAutomaticFlight(std::string_view flightFile) {
  // Lowering the case and turning '\' into '/' lets one pattern match the host's path in any case
  // or separator.
  return lowerWithSlashes(flightFile).find("microsoft/fsx/previous flight.") != std::string::npos;
}

std::filesystem::path localPath(std::string_view hostPath) {
  std::string path(hostPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  return std::filesystem::path(path);
}
