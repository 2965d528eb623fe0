#include "platform/os/loaded_modules.h"

#include <mutex>

#include "platform/os/host_link.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/native_modules.h"
#include "platform/os/os.h"

namespace qev::os {

// Either a declared module (its exports live here) or a real one (its
// loader handle, held open).
struct LoadedModule::Handle {
  std::filesystem::path path;
  std::map<std::string, std::int32_t> exports;
  void* library = nullptr;

  // Only a handle for a real module holds a loader reference.
  ~Handle() {
    if (library != nullptr) native::releaseModule(library);
  }
};

namespace {

struct Declared {
  std::mutex lock;
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, std::shared_ptr<LoadedModule::Handle>, std::less<>> modules;
};

Declared& declared() {
  static Declared d;
  return d;
}

std::shared_ptr<LoadedModule::Handle> findDeclared(std::string_view fileName) {
  std::lock_guard guard(declared().lock);
  auto it = declared().modules.find(fileName);
  return it == declared().modules.end() ? nullptr : it->second;
}

}  // namespace

std::optional<LoadedModule> LoadedModule::find(std::string_view fileName) {
  if (const HostLink* host = standInHost()) return host->findLoadedModule(fileName);
  if (auto handle = findDeclared(fileName)) return LoadedModule(handle);
  auto path = native::loadedModulePath(fileName);
  if (!path) return std::nullopt;
  // The module is only referenced, never loaded, so this is null when the module is no longer
  // loaded.
  void* library = native::referenceModule(*path);
  if (library == nullptr) return std::nullopt;
  auto handle = std::make_shared<Handle>();
  handle->path = *path;
  handle->library = library;
  return LoadedModule(handle);
}

const std::int32_t* LoadedModule::exportedInt32(const char* symbol) const {
  // A module found through the host was built by the host's copy, so it is read there too.
  if (const HostLink* host = standInHost()) return host->exportedInt32(*this, symbol);
  if (handle_->library != nullptr)
    return static_cast<const std::int32_t*>(native::moduleSymbol(handle_->library, symbol));
  // Declared exports can change through setModuleExport, so they are read under the declared lock;
  // the address points into this handle's map, which the held reference keeps alive.
  std::lock_guard guard(declared().lock);
  auto it = handle_->exports.find(symbol);
  return it == handle_->exports.end() ? nullptr : &it->second;
}

std::optional<std::filesystem::path> loadedModulePath(std::string_view fileName) {
  if (const HostLink* host = standInHost()) return host->loadedModulePath(fileName);
  if (auto handle = findDeclared(fileName)) return handle->path;
  return native::loadedModulePath(fileName);
}

namespace control {

void declareLoadedModule(const std::string& fileName, const std::filesystem::path& path,
                         const std::map<std::string, std::int32_t>& exports) {
  // A redeclaration replaces the map entry, while references already taken keep the old handle.
  auto handle = std::make_shared<LoadedModule::Handle>();
  handle->path = path;
  handle->exports = exports;
  std::lock_guard guard(declared().lock);
  declared().modules[fileName] = std::move(handle);
}

bool setModuleExport(const std::string& fileName, const std::string& symbol, std::int32_t value) {
  std::lock_guard guard(declared().lock);
  auto it = declared().modules.find(fileName);
  if (it == declared().modules.end()) return false;
  it->second->exports[symbol] = value;
  return true;
}

void unloadModule(const std::string& fileName) {
  std::lock_guard guard(declared().lock);
  declared().modules.erase(fileName);
}

void forgetLoadedModules() {
  std::lock_guard guard(declared().lock);
  declared().modules.clear();
}

}  // namespace control
}  // namespace qev::os
