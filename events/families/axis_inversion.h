// Whether the pilot configured a custom axis to run the other way.
#pragma once

#include "events/input/custom_tables.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// The inverted flag of the axis row of the event's id; false when the table
// has no such row.
bool axisInverted(const SIMCONNECT_RECV_EVENT& event, AxisTable& axes);

}  // namespace events
