#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/os/loaded_modules_control.h"
#include "platform/os/message_box_record.h"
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

std::optional<std::string> environment(const char* name) {
  const char* value = std::getenv(name);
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
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    const std::string homeVar = "$HOME";
    if (value.rfind(homeVar, 0) == 0) value = home.string() + value.substr(homeVar.size());
    if (value.empty() || value == home.string() || value == home.string() + "/")
      return std::nullopt;
    return std::filesystem::path(value);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder() {
  {
    std::lock_guard guard(state().lock);
    if (state().documents) return state().documents;
  }
  auto home = environment("HOME");
  if (!home) return std::nullopt;
  if (auto xdg = xdgDocuments(*home)) return xdg;
  return std::filesystem::path(*home) / "Documents";
}

std::optional<std::filesystem::path> applicationDataFolder() {
  auto appData = environment("APPDATA");
  if (!appData) return std::nullopt;
  return std::filesystem::path(*appData);
}

std::filesystem::path hostExecutablePath() {
  {
    std::lock_guard guard(state().lock);
    if (state().hostExecutable) return *state().hostExecutable;
  }
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::optional<FileVersion> hostFileVersion() {
  std::lock_guard guard(state().lock);
  return state().hostVersion;
}

std::int64_t clockSeconds() {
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
