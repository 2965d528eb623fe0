// The file name of the gauge module in the host's Gauges folder: a DLL on
// Windows, a shared object elsewhere. The module looks itself up by it; the
// stand-in host loads it from there unless told otherwise.
#pragma once

#ifdef _WIN32
#define QEV_GAUGE_MODULE_FILE "Qev_Ostrane.dll"
#else
#define QEV_GAUGE_MODULE_FILE "Qev_Ostrane.so"
#endif
