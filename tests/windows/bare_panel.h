// The panel side of the Windows proof's host program, with nothing of the
// stand-in host in its process: a panel table that keeps the named
// variables as a host keeps them for every gauge, and answers every other
// query with nothing, and the calls of the module's gauges.
#pragma once

#include "platform/gauges/gauges.h"

namespace bare_panel {

// The panel table a host stores in the module's ImportTable.
PANELS& panels();

// Sets a named variable as the aircraft's panel does, registering it first.
void setNamedVariable(PCSTRINGZ name, FLOAT64 value);

// Calls every gauge the module's Linkage lists with one service code.
void callGauges(const GAUGESLINKAGE& linkage, SINT32 service);

}  // namespace bare_panel
