// The faults tests put on the file calls (file_system_control.h), as each
// platform's file_system implementation asks for them before a call.
#pragma once

#include <filesystem>

#include "platform/os/file_system_control.h"

namespace qev::os {

// The error number a call is to fail with instead of running, or 0. A fault
// that ends the process ends it here, before the call.
int injectedError(control::FileCall call, const std::filesystem::path& path);

}  // namespace qev::os
