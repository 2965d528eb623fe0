// The stand-in host's services for the modules it loads on Windows. There each
// binary carries its own copy of this layer, so the settings the stand-in host
// makes (clock, Documents folder, host identity and files, declared modules)
// and the observers of what the module reports (files, sounds, console,
// message boxes, queued work) live in the host's copy. A module's copy
// reaches them through this table, which the Windows stand-in host exports
// from its executable as QevStandInHostLink. A real host exports no such
// table, and the module then answers from the system itself.
//
// The table passes this layer's own C++ types: it joins only a host and a
// module built from these sources by one toolchain, and a table of another
// size is not used.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/file_trace.h"
#include "platform/os/loaded_modules.h"
#include "platform/os/os.h"
#include "platform/os/sound_trace.h"

namespace qev::os {

struct HostLink {
  std::uint32_t size = sizeof(HostLink);
  std::optional<std::filesystem::path> (*documentsFolder)();
  std::filesystem::path (*hostExecutablePath)();
  std::optional<FileVersion> (*searchedFileVersion)(std::string_view fileName);
  std::int64_t (*clockSeconds)();
  void (*messageBox)(const std::string& text, const std::string& caption, MessageBoxStyle style);
  void (*writeConsole)(std::string_view text);
  void (*reportFileEvent)(const FileEvent& event);
  void (*reportSoundEvent)(const SoundEvent& event);
  std::optional<std::filesystem::path> (*loadedModulePath)(std::string_view fileName);
  std::optional<LoadedModule> (*findLoadedModule)(std::string_view fileName);
  const std::int32_t* (*exportedInt32)(const LoadedModule& module, const char* symbol);
  // The host's wait for queued work also waits on `waitUntilIdle` (the
  // module's own wait) until it is removed.
  void (*addIdleWait)(void (*waitUntilIdle)());
  void (*removeIdleWait)(void (*waitUntilIdle)());
};

// The stand-in host's table when this copy of the layer lies in a module the
// stand-in host loaded; null in the host itself, under a real host, and where
// the layer is one shared library for the whole process (Linux).
const HostLink* standInHost();

#if defined(_WIN32)
// The host's side: the table of this copy's own services, for the stand-in
// host to export.
const HostLink& linkForModules();
#endif

}  // namespace qev::os
