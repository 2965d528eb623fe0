// The calling thread's scheduling priority. The sound worker runs above the
// host's own threads so its buffers are refilled before the engine runs dry.
#pragma once

namespace qev::os {

// Raises the calling thread to the highest priority of the normal class
// (THREAD_PRIORITY_HIGHEST). On Linux the stand-in leaves it as it is: a
// higher priority there needs privileges no user run has.
void raiseThreadPriority();

}  // namespace qev::os
