// A small gauge module for the stand-in host's tests. Its three gauges log
// every service call they get (and whether the panel table was there), and
// "alpha" exercises what a real gauge does: a SimConnect client counting the
// events it is sent (and mapping a control event, a key, a joystick axis
// whose position "TestSlider" shows, and a data definition; on its second
// frame a second key), panel variables, simulation variables it looks up,
// the clock, a key event, a text line, a message box, the aircraft's title
// and a print without a line end ("TestPrint" set to 1 prints "tick" each
// frame).
#include <cstdint>
#include <string>

#include "platform/gauges/gauges.h"
#include "platform/os/console_output.h"
#include "platform/os/os.h"
#include "platform/simconnect/SimConnect.h"

extern "C" GAUGESIMPORT ImportTable;
GAUGESIMPORT ImportTable = {{IMPORT_PANELS_ID, nullptr}, {0, nullptr}};

namespace {

std::string callLog;
std::string documentsSeen;  // the Documents folder as the module saw it at install
std::string titleSeen;      // the aircraft title the host reported on the last frame
HANDLE connection = nullptr;

void note(const std::string& entry) { callLog += callLog.empty() ? entry : " " + entry; }

void add(const char* name, double delta) {
  PANELS& panels = *ImportTable.PANELSentry.fnptr;
  const ID id = panels.register_named_variable(name);
  panels.set_named_variable_value(id, panels.get_named_variable_value(id) + delta);
}

void put(const char* name, double value) {
  PANELS& panels = *ImportTable.PANELSentry.fnptr;
  panels.set_named_variable_value(panels.register_named_variable(name), value);
}

enum : DWORD {
  kFrameEvent = 1,
  kSecondEvent = 2,
  kSimStartEvent = 3,
  kBatteryEvent = 4,
  kSliderEvent = 5,
  kGearEvent = 6
};

void SIMCONNECT_CALLBACK dispatch(SIMCONNECT_RECV* received, DWORD, void*) {
  if (received->dwID != SIMCONNECT_RECV_ID_EVENT &&
      received->dwID != SIMCONNECT_RECV_ID_EVENT_FRAME)
    return;
  const auto* event = static_cast<SIMCONNECT_RECV_EVENT*>(received);
  switch (event->uEventID) {
    case kFrameEvent: add("TestFrameEvents", 1); break;
    case kSliderEvent:
      put("TestSlider", static_cast<std::int32_t>(event->dwData));
      add("TestSliderEvents", 1);
      break;
    case kSecondEvent: add("TestSecondEvents", 1); break;
    case kSimStartEvent: qev::os::messageBox("simulation started", "Test module", 0); break;
    default: break;
  }
}

void alpha(SINT32 service) {
  switch (service) {
    case PANEL_SERVICE_PRE_INSTALL: {
      SimConnect_Open(&connection, "test module", nullptr, 0, nullptr, 0);
      SimConnect_SubscribeToSystemEvent(connection, kFrameEvent, "Frame");
      SimConnect_SubscribeToSystemEvent(connection, kSecondEvent, "1sec");
      SimConnect_SubscribeToSystemEvent(connection, kSimStartEvent, "SimStart");
      SimConnect_MapClientEventToSimEvent(connection, kBatteryEvent, "TOGGLE_MASTER_BATTERY");
      SimConnect_MapInputEventToClientEvent(connection, 1, "shift+b", kBatteryEvent, 0,
                                            SIMCONNECT_UNUSED, 0, 0);
      SimConnect_MapInputEventToClientEvent(connection, 2, "joystick:0:slider", kSliderEvent, 0,
                                            SIMCONNECT_UNUSED, 0, 0);
      SimConnect_SetInputGroupState(connection, 2, SIMCONNECT_STATE_ON);
      SimConnect_AddToDataDefinition(connection, 1, "PLANE ALTITUDE", "feet",
                                     SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED);
      SimConnect_CallDispatch(connection, dispatch, nullptr);
      char hello[] = "hello";
      SimConnect_Text(connection, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, 5, 0, sizeof hello, hello);
      documentsSeen = qev::os::documentsFolder().value_or("").string();
      break;
    }
    case PANEL_SERVICE_PRE_INITIALIZE:
      ImportTable.PANELSentry.fnptr->trigger_key_event(65538, 7);
      ImportTable.PANELSentry.fnptr->get_aircraft_var_enum("GENERAL ENG RPM");
      break;
    case PANEL_SERVICE_PRE_UPDATE: {
      add("TestUpdates", 1);
      put("TestClock", static_cast<double>(qev::os::clockSeconds() - 1'700'000'000));
      PANELS& panels = *ImportTable.PANELSentry.fnptr;
      // A variable looked up, and a key mapped, only when the gauge comes to
      // need them.
      if (panels.get_named_variable_value(panels.register_named_variable("TestUpdates")) == 2) {
        panels.get_aircraft_var_enum("GEAR HANDLE POSITION");
        SimConnect_MapInputEventToClientEvent(connection, 1, "shift+g", kGearEvent, 0,
                                              SIMCONNECT_UNUSED, 0, 0);
      }
      if (panels.get_named_variable_value(panels.register_named_variable("TestPrint")) != 0)
        qev::os::writeConsole("tick");
      PCSTRINGZ title = nullptr;
      panels.execute_calculator_code("(A:TITLE, String)", nullptr, nullptr, &title);
      titleSeen = title != nullptr ? title : "";
      break;
    }
    case PANEL_SERVICE_PRE_KILL:
      SimConnect_Close(connection);
      connection = nullptr;
      break;
    default: break;
  }
}

void FSAPI callback(PGAUGEHDR gauge, SINT32 service, std::uintptr_t) {
  if (ImportTable.PANELSentry.fnptr == nullptr) note("no-panels");
  note(std::string(gauge->gauge_name) + ":" + std::to_string(service));
  if (std::string(gauge->gauge_name) == "alpha") alpha(service);
}

void FSAPI moduleInit() {
  callLog.clear();
  note("init");
}

void FSAPI moduleDeinit() { note("deinit"); }

GAUGEHDR header(const char* name) {
  GAUGEHDR h{};
  h.gauge_header_version = GAUGE_HEADER_VERSION_FS800;
  h.gauge_name = name;
  h.gauge_callback = callback;
  return h;
}

GAUGEHDR alphaGauge = header("alpha");
GAUGEHDR betaGauge = header("beta");
GAUGEHDR gammaGauge = header("gamma");

}  // namespace

extern "C" {

GAUGESLINKAGE Linkage = {GAUGE_LINKAGE_MODULE_ID,
                         moduleInit,
                         moduleDeinit,
                         0,
                         0,
                         GAUGE_LINKAGE_VERSION,
                         {&alphaGauge, &betaGauge, &gammaGauge, nullptr}};

// What the gauges were called with, for the tests: "init alpha:2 alpha:4 ...".
const char* simhostTestModuleLog() { return callLog.c_str(); }
const char* simhostTestModuleDocuments() { return documentsSeen.c_str(); }
const char* simhostTestModuleTitle() { return titleSeen.c_str(); }
}
