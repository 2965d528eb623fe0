// The stand-in host's services for the modules it loads (platform/os/
// host_link.h), exported from the executable, where a module finds them.
#include "platform/os/host_link.h"

extern "C" __declspec(dllexport) const qev::os::HostLink* QevStandInHostLink() {
  return &qev::os::linkForModules();
}
