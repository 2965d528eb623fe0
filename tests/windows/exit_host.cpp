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
#include <map>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"

namespace {

// The panel's named variables, as the host keeps them for every gauge.
std::map<std::string, ID> variableIds;
std::vector<FLOAT64> variableValues;

ID FSAPI registerNamedVariable(PCSTRINGZ name) {
  const auto [place, added] = variableIds.try_emplace(name, static_cast<ID>(variableValues.size()));
  if (added) variableValues.push_back(0);
  return place->second;
}
FLOAT64 FSAPI getNamedVariableValue(ID id) {
  return id < variableValues.size() ? variableValues[id] : 0;
}
void FSAPI setNamedVariableValue(ID id, FLOAT64 value) {
  if (id < variableValues.size()) variableValues[id] = value;
}
void FSAPI triggerKeyEvent(ID, UINT32) {}
bool FSAPI executeCalculatorCode(PCSTRINGZ, FLOAT64*, SINT32*, PCSTRINGZ* text) {
  if (text != nullptr) *text = "";
  return true;
}
ENUM FSAPI getUnitsEnum(PCSTRINGZ) { return 0; }
ENUM FSAPI getAircraftVarEnum(PCSTRINGZ) { return 0; }
FLOAT64 FSAPI aircraftVarget(ENUM, ENUM, SINT32) { return 0; }

PANELS panels = {registerNamedVariable, getNamedVariableValue, setNamedVariableValue,
                 triggerKeyEvent,       executeCalculatorCode, getUnitsEnum,
                 getAircraftVarEnum,    aircraftVarget};

void serveAll(const GAUGESLINKAGE& linkage, SINT32 serviceId) {
  for (int g = 0; g < GAUGES_LINKAGE_MAX && linkage.gauge_header_ptr[g] != nullptr; ++g) {
    const PGAUGEHDR header = linkage.gauge_header_ptr[g];
    header->gauge_callback(header, serviceId, 0);
  }
}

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
  imports->PANELSentry.fnptr = &panels;

  // The example aircraft, known to the panel from the first frame.
  setNamedVariableValue(registerNamedVariable("AircraftID"), 3);
  setNamedVariableValue(registerNamedVariable("Mark"), 40);
  serveAll(*linkage, PANEL_SERVICE_PRE_INSTALL);
  serveAll(*linkage, PANEL_SERVICE_PRE_INITIALIZE);
  for (int frame = 0; frame < frames; ++frame) serveAll(*linkage, PANEL_SERVICE_PRE_UPDATE);

  for (const std::wstring& step : steps) {
    if (step == L"kill") serveAll(*linkage, PANEL_SERVICE_PRE_KILL);
    if (step == L"deinit") linkage->ModuleDeinit();
    if (step == L"unload") FreeLibrary(module);
  }
  std::fflush(stdout);
  ExitProcess(0);
}
