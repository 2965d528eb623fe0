/*
 * Handles the gear keys for a two-position lever (0 up, 1 down) and a hand pump lever. The toggle
 * and pump keys go through switched. Up and down act only from the opposite end position.
 */
#include "events/families/two_position_gear.h"

#include "events/input/host_event_map.h"
#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"

namespace events {

bool onTwoPositionGear(EventId id, CommonVariables& variables) {
  NamedVariable& lever = named(variables, "LandingGearLeverPos");
  switch (id) {
    // These case labels need hostEvent to yield constant expressions.
    case hostEvent("GEAR_TOGGLE"): lever.set(switched(lever.get())); return true;
    case hostEvent("GEAR_UP"):
      if (lever.get() == 1) lever.set(0);
      return true;
    case hostEvent("GEAR_DOWN"):
      if (lever.get() == 0) lever.set(1);
      return true;
    case hostEvent("GEAR_PUMP"): {
      NamedVariable& pump = named(variables, "LandingGearPumpLever");
      pump.set(switched(pump.get()));
      return true;
    }
    default: return false;
  }
}

}  // namespace events
