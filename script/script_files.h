// Where the "lua" gauge finds the aircraft's script and sound pack. The
// 64-bit build looks beside the module file; the 32-bit build relative to
// the host's folder (its working directory).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct ScriptFiles {
  std::filesystem::path plain;     // "Ostrane/Ostrane.lua" and its siblings
  std::filesystem::path compiled;  // "Ostrane/sound_log" and its siblings
};

// The script files of an aircraft type. `moduleFolder` ends with its
// separator (or is empty) and is used by the 64-bit build only, which keeps
// it as the system gave it: the names are appended to it, never re-read.
ScriptFiles scriptFilesFor(std::int32_t typeCode, const std::filesystem::path& moduleFolder);

// The family's sound folder, which holds "Sounds.pk".
std::filesystem::path soundFolderFor(const std::string& familyName,
                                     const std::filesystem::path& moduleFolder);
