#include "platform/os/process_forks.h"

namespace qev::os {

// Windows makes no process by forking another.
unsigned forksSinceLoad() { return 0; }

}  // namespace qev::os
