#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "events/custom_tables.h"
#include "platform/os/os.h"

namespace events {

namespace {

// The file version of "Prepar3D.exe" as the loader's search finds it, the
// host's folder first. The os layer knows the version of the host's own
// executable only, so the file is found when the host is that file; the
// loader compares file names without regard to case.
std::optional<qev::os::FileVersion> prepar3dVersion(const std::string& executableName) {
  constexpr std::string_view kPrepar3d = "prepar3d.exe";
  const bool same =
      std::equal(executableName.begin(), executableName.end(), kPrepar3d.begin(), kPrepar3d.end(),
                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
  if (!same) return std::nullopt;
  return qev::os::hostFileVersion();
}

}  // namespace

bool isNewerHost() {
  const std::filesystem::path executable = qev::os::hostExecutablePath();
  // Flight Simulator X may keep a Prepar3D beside it; its own name decides.
  if (executable.string().find("fsx.exe") != std::string::npos) return false;
  const auto version = prepar3dVersion(executable.filename().string());
  return version && version->major >= 3;
}

}  // namespace events
