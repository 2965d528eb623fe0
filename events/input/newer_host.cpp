#include <string>

#include "events/input/custom_tables.h"
#include "platform/os/os.h"
#include "platform/os/path_text.h"

namespace events {

bool isNewerHost() {
  // Flight Simulator X may keep a Prepar3D beside it: its own name decides,
  // with regard to case, before any version is asked for.
  if (qev::os::pathText(qev::os::hostExecutablePath()).find("fsx.exe") != std::string::npos)
    return false;
  // Prepar3D 3 and later; the minor version does not count.
  const auto version = qev::os::searchedFileVersion("Prepar3D.exe");
  return version && version->major >= 3;
}

}  // namespace events
