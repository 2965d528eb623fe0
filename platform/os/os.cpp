#include <chrono>
#include <iostream>
#include <mutex>

#include "platform/os/diagnostics.h"
#include "platform/os/file_system_control.h"
#include "platform/os/loaded_modules_control.h"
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
  std::function<void(const control::MessageBoxRecord&)> sink;
  std::vector<control::MessageBoxRecord> boxes;
};

OsState& state() {
  static OsState s;
  return s;
}

}  // namespace

std::optional<std::filesystem::path> documentsFolder() {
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
  {
    std::lock_guard guard(state().lock);
    if (state().hostExecutable) return *state().hostExecutable;
  }
  return native::executablePath();
}

std::optional<FileVersion> hostFileVersion() {
  {
    std::lock_guard guard(state().lock);
    if (state().hostExecutable) return state().hostVersion;
  }
  return native::fileVersion(native::executablePath());
}

void messageBox(const std::string& text, const std::string& caption) {
  control::MessageBoxRecord record{text, caption};
  std::function<void(const control::MessageBoxRecord&)> sink;
  {
    std::lock_guard guard(state().lock);
    state().boxes.push_back(record);
    sink = state().sink;
  }
  if (sink) {
    sink(record);
  } else {
    std::cerr << "[message box] " << caption << ": " << text << '\n';
  }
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
  state().sink = nullptr;
  state().boxes.clear();
  forgetLoadedModules();
  clearFileFaults();
  setDiagnosticSink(nullptr);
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

void setMessageBoxSink(std::function<void(const MessageBoxRecord&)> sink) {
  std::lock_guard guard(state().lock);
  state().sink = std::move(sink);
}

std::vector<MessageBoxRecord> messageBoxes() {
  std::lock_guard guard(state().lock);
  return state().boxes;
}

void clearMessageBoxes() {
  std::lock_guard guard(state().lock);
  state().boxes.clear();
}

}  // namespace control
}  // namespace qev::os
