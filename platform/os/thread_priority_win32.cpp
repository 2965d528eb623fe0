#include <windows.h>

#include "platform/os/thread_priority.h"

namespace qev::os {

// A thread left at its priority still works, only later: the result is not
// needed.
void raiseThreadPriority() { SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST); }

}  // namespace qev::os
