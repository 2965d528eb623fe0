// The host programs the stand-in host can pose as: the executable file and
// file version the module sees when it asks which host it runs in.
#pragma once

#include <optional>
#include <string_view>

#include "platform/os/os.h"

namespace simhost {

struct HostIdentity {
  std::string_view name;  // as given to --host
  std::string_view executable;
  qev::os::FileVersion version;
};

// "p3d4" (the 64-bit host) or "fsx" (a 32-bit host); none for other names.
std::optional<HostIdentity> hostIdentityNamed(std::string_view name);

}  // namespace simhost
