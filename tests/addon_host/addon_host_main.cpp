// qev-addon-host: a host program of its own, with nothing of the stand-in
// host in its process, that loads the gauge module as a flight-simulator
// host does: LoadLibraryW on the module's full path, its Linkage record read,
// its ImportTable given a panel table, its gauges called frame by frame. Add-
// ons named with --addon are loaded first, each asked to throw and catch one
// exception, as other add-ons of a host run before the module. Then it has
// the module's sound worker fail on a pack entry that does not exist, through
// S_CreateSoundOgg, and ends the module and unloads everything.
//   qev-addon-host [--addon DLL]... [--no-simconnect-dll] MODULE
// --no-simconnect-dll first checks that no SimConnect.dll is on the search
// path. Every failure is one line naming what failed; exit status 0 when the
// module ran and closed, 1 when something failed, 2 a bad command line.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/gauges/gauges.h"
#include "tests/windows/bare_panel.h"

namespace {

constexpr char kProgram[] = "qev-addon-host";
// Frames before the sound check: the "lua" gauge starts its script and its
// sound engine on the 21st.
constexpr int kFramesBefore = 40;
// Frames after it, in which the script hears of the sounds that ended.
constexpr int kFramesAfter = 10;
// A pack entry no sound pack of the line holds.
constexpr unsigned kMissingEntry = 9999;
// Far beyond what creating a sound takes: a creation that has not returned
// by then waits for a worker that is gone.
constexpr std::chrono::seconds kCreateLimit{60};

[[noreturn]] void failWith(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  std::fflush(stderr);
  std::exit(1);
}

std::string lastError() { return "error " + std::to_string(GetLastError()); }

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

HMODULE loadByFullPath(const std::filesystem::path& file, const char* what) {
  const std::filesystem::path full = std::filesystem::absolute(file);
  HMODULE module = LoadLibraryW(full.c_str());
  if (module == nullptr)
    failWith("cannot load the " + std::string(what) + " " + utf8(full) + ": " + lastError());
  return module;
}

template <typename T>
T exported(HMODULE module, const char* name, const std::filesystem::path& file) {
  FARPROC address = GetProcAddress(module, name);
  if (address == nullptr) failWith(utf8(file) + " exports no " + name);
  return reinterpret_cast<T>(reinterpret_cast<void*>(address));
}

void loadAddon(const std::filesystem::path& file) {
  HMODULE addon = loadByFullPath(file, "add-on");
  const auto throwAndCatch = exported<int (*)()>(addon, "addonThrowAndCatch", file);
  if (throwAndCatch() != 1) failWith("the add-on " + utf8(file) + " did not catch its exception");
  std::printf("add-on loaded: %s\n", utf8(file.filename()).c_str());
}

// Creates a sound of an entry no pack holds, on this thread as a host's
// main thread does, and gives up the whole run if the creation does not
// return: the worker that should have answered it is gone.
std::int32_t createMissingSound(std::int32_t (*create)(unsigned, bool)) {
  std::mutex lock;
  std::condition_variable returned;
  bool done = false;
  std::thread guard([&] {
    std::unique_lock held(lock);
    if (!returned.wait_for(held, kCreateLimit, [&] { return done; })) {
      std::fprintf(stderr, "%s: S_CreateSoundOgg(%u) did not return within %lld s\n", kProgram,
                   kMissingEntry, static_cast<long long>(kCreateLimit.count()));
      std::fflush(stderr);
      std::_Exit(1);
    }
  });
  const std::int32_t sound = create(kMissingEntry, false);
  {
    std::lock_guard held(lock);
    done = true;
  }
  returned.notify_one();
  guard.join();
  return sound;
}

int usage(const std::string& why) {
  std::fprintf(stderr, "%s: %s\nUsage: %s [--addon DLL]... [--no-simconnect-dll] MODULE\n",
               kProgram, why.c_str(), kProgram);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::filesystem::path> addons;
  std::filesystem::path modulePath;
  bool noSimConnectDll = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (argument == L"--addon" && i + 1 < argc) {
      addons.emplace_back(argv[++i]);
    } else if (argument == L"--no-simconnect-dll") {
      noSimConnectDll = true;
    } else if (argument.starts_with(L"-") || !modulePath.empty()) {
      return usage("unexpected argument '" + utf8(std::filesystem::path(argument)) + "'");
    } else {
      modulePath = argument;
    }
  }
  if (modulePath.empty()) return usage("missing MODULE");

  if (noSimConnectDll) {
    wchar_t found[MAX_PATH];
    if (SearchPathW(nullptr, L"SimConnect.dll", nullptr, MAX_PATH, found, nullptr) != 0)
      failWith("SimConnect.dll is on the search path: " + utf8(std::filesystem::path(found)));
  }
  for (const auto& addon : addons) loadAddon(addon);

  HMODULE module = loadByFullPath(modulePath, "module");
  auto* linkage = exported<GAUGESLINKAGE*>(module, "Linkage", modulePath);
  auto* imports = exported<GAUGESIMPORT*>(module, "ImportTable", modulePath);
  const auto create =
      exported<std::int32_t (*)(unsigned, bool)>(module, "?S_CreateSoundOgg@@YAHI_N@Z", modulePath);
  if (imports->PANELSentry.fnID != IMPORT_PANELS_ID)
    failWith(utf8(modulePath) + ": its ImportTable does not ask for the panel table");
  imports->PANELSentry.fnptr = &bare_panel::panels();
  std::printf("module loaded: %s\n", utf8(modulePath.filename()).c_str());

  if (linkage->ModuleInit != nullptr) linkage->ModuleInit();
  // The aircraft's panel names a Velloc Mk40.
  bare_panel::setNamedVariable("AircraftID", 3);
  bare_panel::setNamedVariable("Mark", 40);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INSTALL);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INITIALIZE);
  for (int frame = 0; frame < kFramesBefore; ++frame)
    bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_UPDATE);

  const std::int32_t sound = createMissingSound(create);
  if (sound == 0) failWith("S_CreateSoundOgg created no sound: the sound engine did not start");
  std::printf("S_CreateSoundOgg(%u) returned sound %d\n", kMissingEntry, sound);
  for (int frame = 0; frame < kFramesAfter; ++frame)
    bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_UPDATE);

  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_KILL);
  if (linkage->ModuleDeinit != nullptr) linkage->ModuleDeinit();
  if (!FreeLibrary(module)) failWith("cannot unload the module: " + lastError());
  std::printf("module closed\n");
  std::fflush(stdout);
  return 0;
}
