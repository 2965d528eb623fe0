// qev-exit-host: loads the module as a flight-simulator host does, with
// nothing of the stand-in host in the process, runs its gauges with an
// aircraft loaded, and then ends in the order the command line gives: each
// of the steps `kill` (PRE_KILL of every gauge), `deinit` (the module's
// deinit entry) and `unload` (FreeLibrary) in the order given, then
// ExitProcess. The Windows proof times how long each order takes to end.
//   qev-exit-host MODULE FRAMES [kill|deinit|unload ...]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"
#include "tests/windows/bare_panel.h"

namespace {

int usage() {
  std::fputs("usage: qev-exit-host MODULE FRAMES [kill|deinit|unload ...]\n", stderr);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return usage();
  const int frames = std::wcstol(argv[2], nullptr, 10);
  std::vector<std::wstring> steps(argv + 3, argv + argc);
  for (std::size_t i = 0; i < steps.size(); ++i)
    if ((steps[i] != L"kill" && steps[i] != L"deinit" && steps[i] != L"unload") ||
        (steps[i] == L"unload" && i + 1 != steps.size()))
      return usage();  // nothing of the module is called once it is unloaded

  wchar_t full[MAX_PATH];
  if (GetFullPathNameW(argv[1], MAX_PATH, full, nullptr) == 0) return usage();
  HMODULE module = LoadLibraryW(full);
  if (module == nullptr) {
    std::fprintf(stderr, "qev-exit-host: cannot load %ls: error %lu\n", full, GetLastError());
    return 1;
  }
  auto* linkage = reinterpret_cast<GAUGESLINKAGE*>(GetProcAddress(module, "Linkage"));
  auto* imports = reinterpret_cast<GAUGESIMPORT*>(GetProcAddress(module, "ImportTable"));
  if (linkage == nullptr || imports == nullptr) {
    std::fputs("qev-exit-host: the module exports no Linkage or ImportTable\n", stderr);
    return 1;
  }
  linkage->ModuleInit();
  imports->PANELSentry.fnID = IMPORT_PANELS_ID;
  imports->PANELSentry.fnptr = &bare_panel::panels();

  // The example aircraft, known to the panel from the first frame.
  bare_panel::setNamedVariable("AircraftID", 3);
  bare_panel::setNamedVariable("Mark", 40);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INSTALL);
  bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_INITIALIZE);
  for (int frame = 0; frame < frames; ++frame)
    bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_UPDATE);

  for (const std::wstring& step : steps) {
    if (step == L"kill") bare_panel::callGauges(*linkage, PANEL_SERVICE_PRE_KILL);
    if (step == L"deinit") linkage->ModuleDeinit();
    if (step == L"unload") FreeLibrary(module);
  }
  std::fflush(stdout);
  ExitProcess(0);
}
