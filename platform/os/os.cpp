#include <chrono>
#include <mutex>

#include "platform/os/diagnostics.h"
#include "platform/os/file_system_control.h"
#include "platform/os/host_link.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/message_box_record.h"
#include "platform/os/native_system.h"
#include "platform/os/os_control.h"

namespace qev::os {
namespace {

struct OsState {
  std::mutex lock;
  std::optional<std::filesystem::path> hostExecutable;
  std::optional<FileVersion> hostVersion;
  std::function<std::int64_t()> clock;
  std::optional<std::filesystem::path> documents;
};

OsState& state() {
  static OsState s;
  return s;
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder() {
  if (const HostLink* host = standInHost()) return host->documentsFolder();
  {
    std::lock_guard guard(state().lock);
    if (state().documents) return state().documents;
  }
  return native::documentsFolder();
}

std::optional<std::filesystem::path> applicationDataFolder() {
  return native::applicationDataFolder();
}

std::filesystem::path hostExecutablePath() {
  if (const HostLink* host = standInHost()) return host->hostExecutablePath();
  {
    std::lock_guard guard(state().lock);
    if (state().hostExecutable) return *state().hostExecutable;
  }
  return native::executablePath();
}

std::optional<FileVersion> hostFileVersion() {
  if (const HostLink* host = standInHost()) return host->hostFileVersion();
  {
    std::lock_guard guard(state().lock);
    if (state().hostExecutable) return state().hostVersion;
  }
  return native::fileVersion(native::executablePath());
}

std::int64_t clockSeconds() {
  if (const HostLink* host = standInHost()) return host->clockSeconds();
  std::function<std::int64_t()> clock;
  {
    std::lock_guard guard(state().lock);
    clock = state().clock;
  }
  if (clock) return clock();
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

namespace control {

void reset() {
  std::lock_guard guard(state().lock);
  state().hostExecutable.reset();
  state().hostVersion.reset();
  state().clock = nullptr;
  state().documents.reset();
  forgetLoadedModules();
  clearFileFaults();
  setDiagnosticSink(nullptr);
  detail::resetMessageBoxes();
}

void setHostExecutable(const std::filesystem::path& path, std::optional<FileVersion> version) {
  std::lock_guard guard(state().lock);
  state().hostExecutable = path;
  state().hostVersion = version;
}

void setClock(std::function<std::int64_t()> clock) {
  std::lock_guard guard(state().lock);
  state().clock = std::move(clock);
}

void setDocumentsFolder(std::optional<std::filesystem::path> folder) {
  std::lock_guard guard(state().lock);
  state().documents = std::move(folder);
}

}  // namespace control
}  // namespace qev::os
