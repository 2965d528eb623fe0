// qev-proof-host: the Windows proof's host program, with nothing of the
// stand-in host in its process. It runs the gauge module as a
// flight-simulator host does: LoadLibraryW on the module's full path, its
// Linkage record read, its ImportTable given a panel table, its init entry,
// its gauges installed, initialized and called for 40 frames with the
// example aircraft on the panel; then the steps the command line names, in
// order, and at last ExitProcess.
//   qev-proof-host [--addon DLL]... [--no-simconnect-dll] MODULE [STEP...] [then MODULE
//   [STEP...]]...
// Add-ons named with --addon are loaded first, each asked to throw and catch
// one exception, as other add-ons of a host run before the module.
// --no-simconnect-dll first checks that no SimConnect.dll is on the search
// path. The steps:
//   sound   S_CreateSoundOgg of a pack entry no pack holds, which the sound
//           worker fails; it must return within 60 s. Then 10 frames, in
//           which the script hears of the sounds that ended.
//   kill    PRE_KILL of every gauge
//   deinit  the module's deinit entry
//   unload  FreeLibrary; then it says whether a module of the file's name is
//           still loaded ("module still loaded: PATH") or not ("module
//           unloaded")
// `then`, after an unload, runs the same sequence with another module file.
// Every failure is one line naming what failed; exit status 0 when every
// step ran, 1 when one failed, 2 a bad command line.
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

constexpr char kProgram[] = "qev-proof-host";
// Frames before the steps: the "lua" gauge starts its script and its sound
// engine on the 21st, and the store has loaded the state files by then.
constexpr int kFramesBefore = 40;
// Frames after the sound step, in which the script hears of the sounds that
// ended.
constexpr int kFramesAfterSound = 10;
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

HMODULE loadByFullPath(const std::filesystem::path& full, const char* what) {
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
  HMODULE addon = loadByFullPath(std::filesystem::absolute(file), "add-on");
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

// The full path of the loaded module this file name finds, as the module
// finds itself; empty when none is loaded.
std::wstring loadedByName(const std::filesystem::path& name) {
  HMODULE module = GetModuleHandleW(name.c_str());
  if (module == nullptr) return {};
  std::vector<wchar_t> path(32768);
  const DWORD length = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), length);
}

// One module file and what is done to it once its gauges have run.
struct ModuleRun {
  std::filesystem::path file;
  std::vector<std::wstring> steps;
};

void runModule(const ModuleRun& run) {
  const std::filesystem::path& file = run.file;
  HMODULE module = loadByFullPath(file, "module");
  auto* linkage = exported<GAUGESLINKAGE*>(module, "Linkage", file);
  auto* imports = exported<GAUGESIMPORT*>(module, "ImportTable", file);
  const auto create =
      exported<std::int32_t (*)(unsigned, bool)>(module, "?S_CreateSoundOgg@@YAHI_N@Z", file);
  if (imports->PANELSentry.fnID != IMPORT_PANELS_ID)
    failWith(utf8(file) + ": its ImportTable does not ask for the panel table");
  imports->PANELSentry.fnptr = &bare_panel::panels();
  std::printf("module loaded: %s\n", utf8(file).c_str());
  std::fflush(stdout);

  if (linkage->ModuleInit != nullptr) linkage->ModuleInit();
  // The aircraft's panel names a Velloc Mk40.
  bare_panel::setNamedVariable("AircraftID", 3);
  bare_panel::setNamedVariable("Mark", 40);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INSTALL);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INITIALIZE);
  for (int frame = 0; frame < kFramesBefore; ++frame)
    bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_UPDATE);

  for (const std::wstring& step : run.steps) {
    if (step == L"sound") {
      const std::int32_t sound = createMissingSound(create);
      if (sound == 0) failWith("S_CreateSoundOgg created no sound: the sound engine did not start");
      std::printf("S_CreateSoundOgg(%u) returned sound %d\n", kMissingEntry, sound);
      for (int frame = 0; frame < kFramesAfterSound; ++frame)
        bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_UPDATE);
    } else if (step == L"kill") {
      bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_KILL);
    } else if (step == L"deinit") {
      if (linkage->ModuleDeinit != nullptr) linkage->ModuleDeinit();
    } else if (step == L"unload") {
      if (!FreeLibrary(module)) failWith("cannot unload the module: " + lastError());
      const std::wstring loaded = loadedByName(file.filename());
      if (loaded.empty()) {
        std::printf("module unloaded\n");
      } else {
        std::printf("module still loaded: %s\n", utf8(loaded).c_str());
      }
    }
    std::fflush(stdout);
  }
}

int usage(const std::string& why) {
  std::fprintf(stderr,
               "%s: %s\nUsage: %s [--addon DLL]... [--no-simconnect-dll] MODULE "
               "[sound|kill|deinit|unload ...] [then MODULE [STEP...]]...\n",
               kProgram, why.c_str(), kProgram);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::filesystem::path> addons;
  std::vector<ModuleRun> runs;
  bool noSimConnectDll = false;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    const bool unloaded =
        !runs.empty() && !runs.back().steps.empty() && runs.back().steps.back() == L"unload";
    if (runs.empty() && argument == L"--addon" && i + 1 < argc) {
      addons.emplace_back(argv[++i]);
    } else if (runs.empty() && argument == L"--no-simconnect-dll") {
      noSimConnectDll = true;
    } else if (runs.empty() && !argument.starts_with(L"-")) {
      runs.push_back({std::filesystem::absolute(argument), {}});
    } else if (unloaded && argument == L"then") {
      if (i + 1 == argc) return usage("missing MODULE after 'then'");
      runs.push_back({std::filesystem::absolute(argv[++i]), {}});
    } else if (unloaded) {
      // Nothing of a module is called once it is unloaded.
      return usage("'" + utf8(std::filesystem::path(argument)) + "' after unload");
    } else if (!runs.empty() && (argument == L"sound" || argument == L"kill" ||
                                 argument == L"deinit" || argument == L"unload")) {
      runs.back().steps.push_back(argument);
    } else {
      return usage("unexpected argument '" + utf8(std::filesystem::path(argument)) + "'");
    }
  }
  if (runs.empty()) return usage("missing MODULE");

  if (noSimConnectDll) {
    wchar_t found[MAX_PATH];
    if (SearchPathW(nullptr, L"SimConnect.dll", nullptr, MAX_PATH, found, nullptr) != 0)
      failWith("SimConnect.dll is on the search path: " + utf8(std::filesystem::path(found)));
  }
  for (const auto& addon : addons) loadAddon(addon);
  for (const ModuleRun& run : runs) runModule(run);
  std::fflush(stdout);
  ExitProcess(0);
}
