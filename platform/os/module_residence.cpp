/*
 * Outside Windows the call has no effect.
 */
#include "platform/os/module_residence.h"

namespace qev::os {

void keepModuleLoaded() {}

}  // namespace qev::os
