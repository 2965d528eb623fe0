#include "module/module_state.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "bridge/host_entry.h"

namespace {

// SimConnect calls these with no context (the module passes none), so they
// find their gauge through the owner.
void SIMCONNECT_CALLBACK receiveForStore(SIMCONNECT_RECV* message, DWORD size, void*) {
  static constinit HostEntry entry("the \"storage\" gauge's dispatch procedure");
  entry.run([=] {
    if (message) ModuleState::current().store.dispatch(*message, size);
  });
}

void SIMCONNECT_CALLBACK receiveForLua(SIMCONNECT_RECV* message, DWORD size, void*) {
  static constinit HostEntry entry("the \"lua\" gauge's dispatch procedure");
  entry.run([=] { ModuleState::current().lua.dispatch(message, size); });
}

struct Holder {
  std::mutex lock;
  std::unique_ptr<ModuleState> state;
  std::atomic<ModuleState*> current{nullptr};
};

// On Windows the module's exit handlers never end the owner of its threads:
// they run at the process's exit, after the system has ended every other
// thread wherever it stood (a lock of the owner's perhaps held), or at an
// unload, under the loader's lock, where no thread can end. While a thread
// of the owner's runs, a host's unload without the deinit entry leaves the
// module loaded (platform/os/module_thread.h). Elsewhere the holder ends the
// owner with the module's statics, joining its threads as the module
// unloads.
Holder& holder() {
#if defined(_WIN32)
  static Holder* const h = new Holder;
  return *h;
#else
  static Holder h;
  return h;
#endif
}

}  // namespace

// The interpreter is made with the owner, its environment bound to the
// owner's sound engine; a sound engine is started only by the "lua" gauge.
ModuleState::ModuleState()
    : store(identity, interpreter, receiveForStore, saves),
      lua({identity, interpreter, soundPack, soundEngine, endedSounds, simVarOverrides,
           receiveForLua}) {
  interpreter.create();
}

ModuleState& ModuleState::current() {
  Holder& h = holder();
  if (ModuleState* state = h.current.load(std::memory_order_acquire)) return *state;
  std::lock_guard guard(h.lock);
  if (!h.state) {
    h.state.reset(new ModuleState());
    h.current.store(h.state.get(), std::memory_order_release);
  }
  return *h.state;
}

void ModuleState::release() {
  Holder& h = holder();
  std::lock_guard guard(h.lock);
  h.current.store(nullptr, std::memory_order_release);
  h.state.reset();
}

Gauge& ModuleState::gauge(GaugeSlot slot) {
  switch (slot) {
    case GaugeSlot::Avs: return avs;
    case GaugeSlot::Storage: return store;
    case GaugeSlot::Events: return events;
    case GaugeSlot::Lua: return lua;
    case GaugeSlot::Random: break;
  }
  return random;
}
