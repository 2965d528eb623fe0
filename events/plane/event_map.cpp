// The base class's registration of the host events.
#include "events/input/host_event_map.h"
#include "events/input/input_mapping.h"
#include "events/plane/events_plane.h"

namespace events {

namespace {

// Maps rows first up to last (exclusive) of kHostEventMap to the host's events and adds each to
// kEventsGroup with the row's maskable flag; a 32-bit build skips rows not marked for both builds,
// and first == last maps nothing.
void mapHostEvents(HANDLE connection, std::size_t first, std::size_t last) {
  for (std::size_t i = first; i < last; ++i) {
    const HostEventRow& row = kHostEventMap[i];
#if QEV_HOST_32BIT
    if (!row.inBothBuilds) continue;
#endif
    const std::string name(row.name);
    // c_str() hands the host a null-terminated copy of the row's name.
    SimConnect_MapClientEventToSimEvent(connection, row.id, name.c_str());
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, row.id, row.maskable);
  }
}

void addTrimDefinition(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition,
                       const char* variable) {
  // Each trim percentage joins its definition as a 64-bit float in "Percent", with epsilon 0.
  SimConnect_AddToDataDefinition(connection, definition, variable, "Percent",
                                 SIMCONNECT_DATATYPE_FLOAT64, 0.0f, SIMCONNECT_UNUSED);
}

}  // namespace

bool EventsPlane::registerEvents(HANDLE connection) {
  // Looked up once here; the base update reads it every frame while an elevator trim key is held.
  state().elevatorTrimIndicator.lookup("ELEVATOR TRIM INDICATOR", "position", 0);
  // The custom inputs are bound before any host event is mapped.
  applyInputMapping(connection, axisTable_, shortcutTable_);
  // The table is mapped in two runs around the trim definitions, so every row is mapped once.
  mapHostEvents(connection, 0, kTrimDefinitionsBefore);
  addTrimDefinition(connection, kAileronTrimDefinition, "AILERON TRIM PCT");
  addTrimDefinition(connection, kRudderTrimDefinition, "RUDDER TRIM PCT");
  mapHostEvents(connection, kTrimDefinitionsBefore, kHostEventMap.size());
  return true;
}

}  // namespace events
