// The store's state-file loaders, built once per module variant (the logs
// differ in length): the input is written as the maintenance log, the radio
// file and the global settings of a Velloc, and the store goes through its
// one-time load, its backup rotation and its saves at kill as in a flight.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <lua.hpp>

#include "bridge/aircraft_identity.h"
#include "bridge/panels.h"
#include "fuzz/fuzz_scratch.h"
#include "platform/os/os_control.h"
#include "platform/os/work_queue.h"
#include "platform/simconnect/simconnect_host.h"
#include "script/script_interpreter.h"
#include "simhost/panel_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"
#include "store/state_paths.h"
#include "store/state_store.h"

namespace {

// Load functions that look at what they are given, and save functions that
// ask for a save.
constexpr char kStateScript[] = R"(
  function LuaLoadLog(...) local t = {...}; total = 0; for i = 1, #t do total = total + t[i] end end
  function LuaLoadFlight(...) flight = {...} end
  function LuaSaveLog() local t = {} for i = 1, 99 do t[i] = i end t[100] = 1 return t end
  function LuaSaveFlight() local t = {} for i = 1, 99 do t[i] = i end t[100] = 1 return t end
)";

StateStore* current = nullptr;

void receive(SIMCONNECT_RECV* message, DWORD size, void*) {
  if (message != nullptr && current != nullptr) current->dispatch(*message, size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder("state_files");
  static const bool quiet = [] {
    std::cerr.rdbuf(nullptr);
    return true;
  }();
  (void)quiet;
  const auto documents = folder.path() / "Documents";
  qev::os::control::reset();
  qev::os::control::setDocumentsFolder(documents);
  qev::os::control::setClock([] { return std::int64_t{1'700'000'000}; });
  qev::os::control::setMessageBoxSink([](const auto&) {});
  simconnect_host::reset();
  {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    panel.set("AircraftID", 3);
    panel.set("Mark", 40);

    AircraftIdentity identity;
    identity.refresh();
    const StatePaths paths =
        StatePaths::build(documents, identity.familyName(), identity.logFileName());
    fuzz::writeBytes(paths.log, data, size);
    fuzz::writeBytes(paths.radio, data, size);
    fuzz::writeBytes(paths.globalSettings, data, size);

    SoundPack pack;
    SoundEngine engine(pack);
    ScriptInterpreter scripts(engine);
    scripts.create();
    if (scripts.state() != nullptr) luaL_dostring(scripts.state(), kStateScript);

    // Declared before the store, so the store's saves are written before the
    // files are removed.
    qev::os::SerialWorkQueue saves;
    StateStore store(identity, scripts, receive, saves);
    current = &store;
    store.install();
    simconnect_host::pump();
    for (int frame = 0; frame <= StateStore::kStartCountdown; ++frame) {
      store.update();
      simconnect_host::pump();
    }
    store.kill();
    current = nullptr;
  }
  simconnect_host::reset();
  std::filesystem::remove_all(documents);
  return 0;
}
