// Stopping a run from outside: SIGINT or SIGTERM ask the host to stop at the
// next frame boundary, so it still ends the module and completes its trace
// and WAV file. A second signal ends the program at once, as it would
// without the handler.
#pragma once

namespace simhost {

// Installs the handlers for SIGINT and SIGTERM.
void stopOnSignals();

// The signal that asked the run to stop; 0 while none has.
int stopSignal();

// For tests: asks for a stop as the handler does (0 withdraws the request).
void requestStop(int signal);

}  // namespace simhost
