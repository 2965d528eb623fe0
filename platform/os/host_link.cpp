#include "platform/os/host_link.h"

namespace qev::os {

// One shared library serves the host and the module alike: nothing to link.
const HostLink* standInHost() { return nullptr; }

}  // namespace qev::os
