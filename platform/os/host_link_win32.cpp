#include <windows.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/os/console_output.h"
#include "platform/os/host_link.h"
#include "platform/os/work_queue.h"

namespace qev::os {
namespace {

using LinkFunction = const HostLink* (*)();

// Looked up once: the executable's exports do not change while it runs. The
// copy of this layer inside the executable is the host's own and links to
// nothing.
const HostLink* findHostLink() {
  const HMODULE executable = GetModuleHandleW(nullptr);
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(&findHostLink), &self) ||
      self == executable)
    return nullptr;
  const auto link = reinterpret_cast<LinkFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(executable, "QevStandInHostLink")));
  if (link == nullptr) return nullptr;
  const HostLink* table = link();
  return table != nullptr && table->size == sizeof(HostLink) ? table : nullptr;
}

// The modules' waits, each held as one of the host's own registrations.
struct ModuleWaits {
  std::mutex lock;
  std::map<void (*)(), std::unique_ptr<IdleWaitRegistration>> registrations;
};

// Never destroyed: a module ends its registration from its own exit
// handlers, which may run after the executable's.
ModuleWaits& moduleWaits() {
  static auto* waits = new ModuleWaits;
  return *waits;
}

void addIdleWait(void (*waitUntilIdle)()) {
  auto registration = std::make_unique<IdleWaitRegistration>(waitUntilIdle);
  std::lock_guard guard(moduleWaits().lock);
  moduleWaits().registrations[waitUntilIdle] = std::move(registration);
}

void removeIdleWait(void (*waitUntilIdle)()) {
  std::unique_ptr<IdleWaitRegistration> ended;
  std::lock_guard guard(moduleWaits().lock);
  auto it = moduleWaits().registrations.find(waitUntilIdle);
  if (it == moduleWaits().registrations.end()) return;
  ended = std::move(it->second);
  moduleWaits().registrations.erase(it);
}

}  // namespace

const HostLink* standInHost() {
  static const HostLink* const link = findHostLink();
  return link;
}

const HostLink& linkForModules() {
  static const HostLink link{
      .documentsFolder = &documentsFolder,
      .hostExecutablePath = &hostExecutablePath,
      .searchedFileVersion = &searchedFileVersion,
      .clockSeconds = &clockSeconds,
      .messageBox = &messageBox,
      .writeConsole = &writeConsole,
      .reportFileEvent = &reportFileEvent,
      .reportSoundEvent = &reportSoundEvent,
      .loadedModulePath = &loadedModulePath,
      .findLoadedModule = &LoadedModule::find,
      .exportedInt32 = [](const LoadedModule& module,
                          const char* symbol) { return module.exportedInt32(symbol); },
      .addIdleWait = &addIdleWait,
      .removeIdleWait = &removeIdleWait,
  };
  return link;
}

}  // namespace qev::os
