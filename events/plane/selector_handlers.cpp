// The flaps and gear selectors: three positions, 0 up, 1 neutral, 2 down.
// Values between the positions are left as they are by the gear keys.
#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"

namespace events {

namespace {

// From an end position either flaps key returns to neutral; from neutral
// (or anything else) it goes to its own end.
double flapsKeyStep(double position, double end) {
  if (position == 2 || position == 0) return 1;
  return end;
}

// The gear lever toggles between neutral and an end position; from neutral
// it goes to the end opposite the gear handle.
double gearToggleStep(double lever, double handle) {
  if (lever == 0 || lever == 2) return 1;
  if (lever == 1 && handle == 1) return 0;
  if (lever == 1 && handle == 0) return 2;
  return lever;
}

double gearUpStep(double lever) {
  if (lever == 1) return 0;
  if (lever == 2) return 1;
  return lever;
}

double gearDownStep(double lever) {
  if (lever == 1) return 2;
  if (lever == 0) return 1;
  return lever;
}

}  // namespace

bool handleSelectorEvent(EventId id, CommonVariables& variables) {
  const NamedVariable& flaps = named(variables, "LandFlapsPos");
  const NamedVariable& gear = named(variables, "LandingGearLeverPos");
  switch (id) {
    case hostEvent("FLAPS_UP"):
    case hostEvent("FLAPS_DECR"): flaps.set(flapsKeyStep(flaps.get(), 0)); return true;
    case hostEvent("FLAPS_DOWN"):
    case hostEvent("FLAPS_INCR"): flaps.set(flapsKeyStep(flaps.get(), 2)); return true;
    case hostEvent("GEAR_TOGGLE"):
      gear.set(gearToggleStep(gear.get(), readSimVar("GEAR HANDLE POSITION", "bool", 1)));
      return true;
    case hostEvent("GEAR_UP"): gear.set(gearUpStep(gear.get())); return true;
    case hostEvent("GEAR_DOWN"): gear.set(gearDownStep(gear.get())); return true;
    default: return false;
  }
}

}  // namespace events
