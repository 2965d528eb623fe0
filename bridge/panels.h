// The host's panel function table, reached through the module's import table
// at the moment of each call.
#pragma once

#include "platform/gauges/gauges.h"

extern "C" GAUGESIMPORT ImportTable;

// The table the host stored in entry 1 of ImportTable.
inline PANELS& hostPanels() { return *ImportTable.PANELSentry.fnptr; }
