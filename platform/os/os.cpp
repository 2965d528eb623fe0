#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

#include "platform/os/diagnostics.h"
#include "platform/os/file_system_control.h"
#include "platform/os/host_link.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/message_box_record.h"
#include "platform/os/native_system.h"
#include "platform/os/os_control.h"
#include "platform/os/path_text.h"

namespace qev::os {
namespace {

struct DeclaredFile {
  std::filesystem::path path;
  std::optional<FileVersion> version;
};

struct OsState {
  std::mutex lock;
  std::optional<DeclaredFile> hostExecutable;
  // The host's other files.
  std::vector<DeclaredFile> files;
  std::function<std::int64_t()> clock;
  std::optional<std::filesystem::path> documents;
};

OsState& state() {
  static OsState s;
  return s;
}

// Only ASCII letters are folded; other bytes, including UTF-8 sequences, must match exactly.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the file lies in the folder under that name, compared as the
// Windows loader compares file names: without regard to case.
bool isFileIn(const DeclaredFile& file, const std::filesystem::path& folder,
              std::string_view fileName) {
  // Folders are compared after lexical normalisation only, and with case: "a/./b" matches "a/b",
  // but a link to the same folder does not.
  return file.path.parent_path().lexically_normal() == folder.lexically_normal() &&
         std::ranges::equal(pathText(file.path.filename()), fileName,
                            [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

// The stand-in's module search: the host's folder, then the current one.
std::optional<FileVersion> declaredFileVersion(const DeclaredFile& executable,
                                               const std::vector<DeclaredFile>& files,
                                               std::string_view fileName) {
  // If the current folder cannot be read, current is empty, so the second pass matches only
  // declared files given without a folder.
  std::error_code noCurrentFolder;
  const std::filesystem::path current = std::filesystem::current_path(noCurrentFolder);
  for (const auto& folder : {executable.path.parent_path(), current}) {
    // In each folder the executable is checked before the other files. When the host folder is the
    // current folder, the second pass repeats the first.
    if (isFileIn(executable, folder, fileName)) return executable.version;
    for (const auto& file : files)
      if (isFileIn(file, folder, fileName)) return file.version;
  }
  return std::nullopt;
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
    if (state().hostExecutable) return state().hostExecutable->path;
  }
  return native::executablePath();
}

std::optional<FileVersion> searchedFileVersion(std::string_view fileName) {
  if (const HostLink* host = standInHost()) return host->searchedFileVersion(fileName);
  {
    std::lock_guard guard(state().lock);
    // Once a host executable is declared, the native search is never consulted, even when no
    // declared file matches.
    if (state().hostExecutable)
      return declaredFileVersion(*state().hostExecutable, state().files, fileName);
  }
  return native::searchedFileVersion(fileName);
}

std::int64_t clockSeconds() {
  if (const HostLink* host = standInHost()) return host->clockSeconds();
  // The function is copied under the lock and called after it is released. A clock that calls back
  // into this layer therefore does not deadlock on the non-recursive mutex.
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
  state().files.clear();
  state().clock = nullptr;
  state().documents.reset();
  forgetLoadedModules();
  clearFileFaults();
  setDiagnosticSink(nullptr);
  detail::resetMessageBoxes();
}

void setHostExecutable(const std::filesystem::path& path, std::optional<FileVersion> version) {
  std::lock_guard guard(state().lock);
  state().hostExecutable = DeclaredFile{path, version};
}

void declareFile(const std::filesystem::path& path, std::optional<FileVersion> version) {
  std::lock_guard guard(state().lock);
  // Duplicates are kept; the first matching declaration wins in declaredFileVersion.
  state().files.push_back({path, version});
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
