/*
 * Answers the folder, executable and version queries from the POSIX environment. documentsFolder
 * needs HOME: it tries the XDG user-dirs file through xdgDocuments, then falls back to
 * HOME/Documents. The executable is read from the /proc/self/exe link. Environment variables that
 * are set but empty count as unset throughout.
 */
#include "platform/os/native_system.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace qev::os::native {
namespace {

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
  // An empty value is treated like an unset one, so no caller ever builds a path from an empty
  // string.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// XDG_DOCUMENTS_DIR from the user-dirs file, with $HOME expanded.
std::optional<std::filesystem::path> xdgDocuments(const std::filesystem::path& home) {
  auto configHome = environment("XDG_CONFIG_HOME");
  std::filesystem::path file =
      (configHome ? std::filesystem::path(*configHome) : home / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_DOCUMENTS_DIR=";
  while (std::getline(in, line)) {
    // Only lines that start with the key count. The first such line decides, even when its value
    // is rejected below.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    const std::string homeVar = "$HOME";
    // Only a leading $HOME is expanded: "$HOME/Docs" with HOME=/home/u becomes "/home/u/Docs".
    if (value.rfind(homeVar, 0) == 0) value = home.string() + value.substr(homeVar.size());
    // A value naming home itself means there is no separate folder, so documentsFolder falls back
    // to HOME/Documents.
    if (value.empty() || value == home.string() || value == home.string() + "/")
      return std::nullopt;
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder() {
  auto home = environment("HOME");
  if (!home) return std::nullopt;
  if (auto xdg = xdgDocuments(*home)) return xdg;
  return std::filesystem::path(*home) / "Documents";
}

// The roaming Application Data folder is the platform's; here it is what
// APPDATA names.
std::optional<std::filesystem::path> applicationDataFolder() {
  auto appData = environment("APPDATA");
  if (!appData) return std::nullopt;
  return std::filesystem::path(*appData);
}

std::filesystem::path executablePath() {
  std::error_code ec;
  // When the link cannot be read, ec is set and the result is an empty path.
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

// Executables here carry no version resource.
std::optional<FileVersion> searchedFileVersion(std::string_view) { return std::nullopt; }

}  // namespace qev::os::native
