// Operating-system services the module uses, named for what they do: on
// Windows the shell, loader, version-resource and user-interface calls,
// elsewhere their POSIX stand-ins. The stand-in host sets what the module
// sees: on Linux through one shared library both link, on Windows, where
// each binary has its own copy, through host_link.h.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qev::os {

struct FileVersion {
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
  std::uint16_t build = 0;
  std::uint16_t revision = 0;
  bool operator==(const FileVersion&) const = default;
};

// The user's Documents folder: the shell's on Windows; elsewhere the XDG
// documents folder, else $HOME/Documents.
std::optional<std::filesystem::path> documentsFolder();

// The roaming Application Data folder: the shell's on Windows; elsewhere
// from APPDATA, and unset means none.
std::optional<std::filesystem::path> applicationDataFolder();

// The full path of a loaded shared library, looked up by its file name
// (for example "Qev_Ostrane.so" or "Qev_Ostrane.dll"); none when no such
// library is loaded.
std::optional<std::filesystem::path> loadedModulePath(std::string_view fileName);

// The executable of the host process, unless the stand-in host set it.
std::filesystem::path hostExecutablePath();

// The file version of the file the loader's module search finds by this
// name alone, the host's folder first: the version resource on Windows;
// elsewhere none. Under the stand-in host, its declared files answer (see
// os_control.h). None when no such file is found or it carries no version.
std::optional<FileVersion> searchedFileVersion(std::string_view fileName);

// A message box's style, in the values the platform's dialog takes: the
// buttons (OK alone is 0) or-ed with the icon.
using MessageBoxStyle = std::uint32_t;
inline constexpr MessageBoxStyle kMessageBoxIconError = 0x10;

// Shows a message box, owned by no window, and returns when it is dismissed.
void messageBox(const std::string& text, const std::string& caption, MessageBoxStyle style);

// Wall-clock time in whole seconds.
std::int64_t clockSeconds();

}  // namespace qev::os
