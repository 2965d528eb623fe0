// The installer's whole job: add the helper service's entry to the host's
// add-on list, or remove it when the command line is "-u". The list is
// backed up, byte for byte, just before it is changed, and every step after
// the list has been read is logged.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "installer/debug_log.h"

inline constexpr int kExitDone = 0;         // edited, or nothing to do
inline constexpr int kExitFailed = -1;      // a file could not be read or written
inline constexpr int kExitListUnsound = 1;  // the list's structure forbids the edit

struct AddOnListPaths {
  std::filesystem::path list;    // <application data>/Microsoft/FSX/dll.xml
  std::filesystem::path backup;  // <application data>/Microsoft/FSX/dll.xml.qev
};

AddOnListPaths addOnListPaths(const std::filesystem::path& applicationDataFolder);

// Returns the exit code. Without an application-data folder, or when the list
// cannot be read, it fails before logging anything.
int WinMain(std::string_view commandLine,
            const std::optional<std::filesystem::path>& applicationDataFolder, DebugLog& log);
