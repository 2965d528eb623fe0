// A gear lever with two positions (0 up, 1 down) and a hand pump, in place of
// the three-position selector of the base class.
#pragma once

#include "events/input/event_ids.h"
#include "events/plane/events_context.h"

namespace events {

// Handles "GEAR_TOGGLE", "GEAR_UP", "GEAR_DOWN" and "GEAR_PUMP"; false for
// every other id. A lever between the positions stays where it is for the up
// and down keys.
bool onTwoPositionGear(EventId id, CommonVariables& variables);

}  // namespace events
