#include "simhost/saved_flight_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/os/path_text.h"

namespace simhost {

bool makeSavedFlightFolder(std::string_view hostPath, std::string& error) {
  std::string text(hostPath);
#ifndef _WIN32
  // The module opens the host's path with '/' for '\' here; the folder must
  // be the one it opens.
  std::replace(text.begin(), text.end(), '\\', '/');
#endif
  const std::filesystem::path folder = qev::os::pathFromText(text).parent_path();
  if (folder.empty()) return true;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ec) return true;
  error =
      "cannot make the saved flight's folder " + qev::os::pathText(folder) + ": " + ec.message();
  return false;
}

}  // namespace simhost
