// The pilot's bindings of custom axes and keys: "axisConfig.cfg" in the
// family's folder under the Documents folder. The module only reads it.
#pragma once

#include "bridge/aircraft_identity.h"
#include "events/input/custom_tables.h"

namespace events {

// Reads the family's file into both tables. A file that cannot be opened
// leaves both tables as they were.
void loadAxisConfig(AxisTable& axes, ShortcutTable& shortcuts, const AircraftIdentity& identity);

}  // namespace events
