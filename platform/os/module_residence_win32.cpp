#include <windows.h>

#include "platform/os/module_residence.h"

namespace qev::os {

// Pinned by an address inside it: a later FreeLibrary, whoever calls it,
// leaves the module where it is. Should the pin fail, the module is as
// before, unloaded with the host's unload.
void keepModuleLoaded() {
  HMODULE self = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                     reinterpret_cast<LPCWSTR>(&keepModuleLoaded), &self);
}

}  // namespace qev::os
