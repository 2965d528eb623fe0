/*
 * Loads an aircraft's axis and shortcut configuration; as written, it leaves both tables and the
 * identity untouched.
 */
#include "events/control_config.h"

namespace events {

void loadAxisConfig(AxisTable&, ShortcutTable&, const AircraftIdentity&) {}

}  // namespace events
