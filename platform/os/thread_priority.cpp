/*
 * Leaves the calling thread's priority unchanged: raiseThreadPriority has an empty body here.
 */
#include "platform/os/thread_priority.h"

namespace qev::os {

void raiseThreadPriority() {}

}  // namespace qev::os
