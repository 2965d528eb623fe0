#include "bridge/aircraft_identity.h"

#include "bridge/truncate.h"

#if !QEV_HOST_32BIT
#include "platform/gauges/module_file.h"
#include "platform/os/os.h"
#endif

namespace {

#if !QEV_HOST_32BIT
// The folder of the module file as loaded in the process, else the host's
// own; cut after the last separator, which stays. The path is cut in the
// system's own text (UTF-16 on Windows), so no character of it is lost.
std::filesystem::path locateModuleFolder() {
  const auto file =
      qev::os::loadedModulePath(QEV_GAUGE_MODULE_FILE).value_or(qev::os::hostExecutablePath());
  const std::filesystem::path::string_type& text = file.native();
  const auto cut = text.rfind(std::filesystem::path::preferred_separator);
  if (cut == text.npos) return {};
  return std::filesystem::path(text.substr(0, cut + 1));
}
#endif

}  // namespace

AircraftIdentity::AircraftIdentity() {
#if !QEV_HOST_32BIT
  moduleFolder_ = locateModuleFolder();
#endif
}

bool AircraftIdentity::refresh() { return read() != 0.0; }

double AircraftIdentity::read() {
  if (!registered_) {
    markVariable_.registerAs("Mark", 0);
    aircraftIdVariable_.registerAs("AircraftID", 0);
    registered_ = true;
  }
  mark_ = truncateToInt32(markVariable_.get());
  const double aircraftId = aircraftIdVariable_.get();
  typeCode_ = truncateToInt32(aircraftId);
  return aircraftId;
}

std::string AircraftIdentity::familyName() const {
  const AircraftFamily* family = findAircraftFamily(typeCode_);
  if (family == nullptr) return std::string(kNoFamilyName);
  const AircraftMark* mark = findAircraftMark(*family, mark_);
  return std::string(mark != nullptr && !mark->folder.empty() ? mark->folder : family->folder);
}

std::string AircraftIdentity::logFileName() const {
  const AircraftFamily* family = findAircraftFamily(typeCode_);
  if (family == nullptr) return std::string(kNoFamilyName);
  const AircraftMark* mark = findAircraftMark(*family, mark_);
  return std::string(mark != nullptr ? mark->logFile : family->otherMarksLog);
}
