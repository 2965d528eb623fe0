// How long the module stays when a host ends the process or unloads the
// module without calling the module's deinit entry first.
//
// On Windows the process's exit ends every other thread before the module's
// exit handlers run, and an unload runs them under the loader's lock, where
// no thread can end: an exit handler that waits for one of the module's
// threads then waits for good, so what owns such a thread is left to the
// process's end there. Elsewhere the exit handlers run beside the threads,
// and ending the owner with the module's statics joins them.
#pragma once

namespace qev::os {

// Keeps the module that holds this code loaded until the process ends, so a
// host that unloads it while its threads run leaves them their code
// (Windows). Elsewhere nothing: the module's statics end its threads as it
// unloads.
void keepModuleLoaded();

}  // namespace qev::os
