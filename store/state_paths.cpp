#include "store/state_paths.h"

#include <string>

#include "platform/os/file_system.h"

namespace {

// The Documents folder itself may be missing on a fresh account; it is made
// along with the store's own folders.
void makeFolder(const std::filesystem::path& folder) {
  static_cast<void>(qev::os::createFolders(folder));
}

}  // namespace

std::filesystem::path StatePaths::backup(int number) const {
  std::filesystem::path path = log;
  path += ".bak" + std::to_string(number);
  return path;
}

StatePaths StatePaths::build(const std::filesystem::path& documents,
                             const std::filesystem::path& familyName,
                             const std::filesystem::path& logFileName) {
  std::filesystem::path base = documents / "Qev";
  makeFolder(base);
  base /= "FSX";
  makeFolder(base);

  StatePaths paths;
  paths.globalSettings = base;
  paths.globalSettings += "Ostrane.dat";

  const std::filesystem::path family = base / familyName;
  makeFolder(family);
  paths.log = family / logFileName;
  paths.radio = paths.log;
  paths.radio += ".f";
  return paths;
}
