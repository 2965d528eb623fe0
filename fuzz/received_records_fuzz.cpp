// The received-record handling of each gauge, built once per module variant:
// a module of the family the input's first byte names (mark: the second
// byte) is installed and run up to its loads and starts, then the rest of the
// input is cut into records, each a 16-bit little-endian size and that many
// bytes, and every record is handed to the dispatch of the "storage",
// "events" and "lua" gauges as a SIMCONNECT_RECV of exactly that size.
//
// The records name files the store writes (a saved flight's companion): any
// write outside this process's folder is made to fail.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>

#include "bridge/panels.h"
#include "fuzz/fuzz_scratch.h"
#include "module/linkage.h"
#include "module/module_state.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"
#include "store/state_file.h"

namespace {

constexpr std::int32_t kFamilyCount = 12;
// The frames until every gauge has tested the aircraft and loaded or started.
constexpr int kFramesToStart = 30;

constexpr char kScript[] = R"(
  function ostrane(...) local t = {} for i = 0, 199 do t[i] = 0 end return t end
  function soundEndCallback(pack, sound) end
  function LuaSaveLog() local t = {} for i = 1, 100 do t[i] = 1 end return t end
  function LuaLoadLog(...) end
)";

struct Root {
  Root() : folder("received_records") {
    const auto script = std::string(kScript);
    fuzz::writeBytes(folder.path() / "Gauges" / "Ostrane" / "Ostrane.lua",
                     reinterpret_cast<const std::uint8_t*>(script.data()), script.size());
    std::filesystem::current_path(folder.path());
    std::cerr.rdbuf(nullptr);
    std::cout.rdbuf(nullptr);
    setWriteLimitForTesting([root = folder.path()](const std::filesystem::path& target) {
      const auto absolute = std::filesystem::absolute(target).lexically_normal();
      const auto inside = absolute.lexically_relative(root);
      const bool outside = inside.empty() || *inside.begin() == "..";
      return outside ? std::optional<std::size_t>(0) : std::nullopt;
    });
  }
  fuzz::ScratchFolder folder;
};

std::vector<PGAUGEHDR> placedGauges() {
  std::vector<PGAUGEHDR> gauges;
  for (int i = 0; i < GAUGES_LINKAGE_MAX && Linkage.gauge_header_ptr[i] != nullptr; ++i)
    gauges.push_back(Linkage.gauge_header_ptr[i]);
  return gauges;
}

void serveAll(const std::vector<PGAUGEHDR>& gauges, SINT32 code) {
  for (PGAUGEHDR gauge : gauges) gauge->gauge_callback(gauge, code, 0);
}

void deliver(ModuleState& module, const std::uint8_t* bytes, std::size_t size) {
  // A buffer of exactly the record's size, so a read past it is caught.
  const auto record = std::make_unique<std::uint8_t[]>(size);
  std::copy(bytes, bytes + size, record.get());
  auto* message = reinterpret_cast<SIMCONNECT_RECV*>(record.get());
  const auto dword = static_cast<DWORD>(size);
  module.store.dispatch(*message, dword);
  events::EventsGauge::dispatchProc(message, dword, &module.events);
  module.lua.dispatch(message, dword);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Root root;
  if (size < 2) return 0;
  const auto documents = root.folder.path() / "Documents";
  qev::os::control::reset();
  qev::os::control::setDocumentsFolder(documents);
  std::int64_t now = 1'700'000'000;
  qev::os::control::setClock([&now] { return now; });
  qev::os::control::setMessageBoxSink([](const auto&) {});
  qev::os::control::declareLoadedModule("Qev_Ostrane.so",
                                        root.folder.path() / "Gauges" / "Qev_Ostrane.so");
  simconnect_host::reset();
  {
    simhost::PanelHost panel;
    panel.installInto(ImportTable);
    panel.set("AircraftID", 1 + data[0] % kFamilyCount);
    panel.set("Mark", data[1]);
    data += 2;
    size -= 2;

    const auto gauges = placedGauges();
    serveAll(gauges, PANEL_SERVICE_PRE_INSTALL);
    serveAll(gauges, PANEL_SERVICE_PRE_INITIALIZE);
    for (int frame = 0; frame < kFramesToStart; ++frame) {
      simconnect_host::pump();
      serveAll(gauges, PANEL_SERVICE_PRE_UPDATE);
    }

    ModuleState& module = ModuleState::current();
    while (size >= 2) {
      const std::size_t length = std::min<std::size_t>(data[0] | data[1] << 8, size - 2);
      deliver(module, data + 2, length);
      data += 2 + length;
      size -= 2 + length;
    }
    now += 1;
    simconnect_host::pump();
    serveAll(gauges, PANEL_SERVICE_PRE_UPDATE);
    serveAll(gauges, PANEL_SERVICE_PRE_KILL);
    ModuleState::release();
  }
  simconnect_host::reset();
  std::filesystem::remove_all(documents);
  return 0;
}
