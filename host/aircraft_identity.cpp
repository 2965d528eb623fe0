/*
 * Works out which aircraft the panel belongs to from the "AircraftID" and "Mark" named variables,
 * each passed through truncateToInt32, and turns that pair of integers into a folder name and a
 * log file name. Both lookups first try the rows that match code and mark together, then fall back
 * to the family row for the code alone, and to "UNKNOWN" when no family has that code. The
 * constructor registers both variables and reads them once. refresh() reads them again, so the
 * names follow the values of the last read. The 64-bit build also records the folder the module
 * was loaded from.
 */
#include "host/aircraft_identity.h"

#include <array>
#include <string_view>

#include "host/truncate.h"

#if !QEV_HOST_32BIT
#include "platform/os/os.h"
#endif

namespace {

// type is compared with the aircraft's type code after a cast to a 32-bit integer.
struct FamilyRow {
  AircraftType type;
  std::string_view folder;
  // What a mark without a log row of its own gives.
  std::string_view otherMarksLog;
};

// The 32-bit build knows neither the Ghellan nor the Morvath family.
constexpr std::array kFamilies = {
    FamilyRow{AircraftType::Corrin, "Corrin", "Unknown"},
    FamilyRow{AircraftType::Tamber, "Tamber", "Unknown"},
    FamilyRow{AircraftType::Velloc, "Velloc", "Unknown"},
    FamilyRow{AircraftType::Harrox, "Harrox", "UNKNOWN"},
    FamilyRow{AircraftType::Drevan, "Drevan", "DrevanLog.dat"},
    FamilyRow{AircraftType::Lumeth, "Lumeth", "Unknown"},
    FamilyRow{AircraftType::Pellam, "Pellam", "Unknown"},
    FamilyRow{AircraftType::Sarvik, "Sarvik", "Unknown"},
    FamilyRow{AircraftType::Fennic, "Fennic", "Unknown"},
    FamilyRow{AircraftType::Oskil, "Oskil", "Unknown"},
#if !QEV_HOST_32BIT
    FamilyRow{AircraftType::Ghellan, "Ghellan", "Unknown"},
    // Only the Morvath marks listed below have a folder.
    FamilyRow{AircraftType::Morvath, "UNKNOWN", "Unknown"},
#endif
};

// Marks whose family folder differs from the family's own.
struct MarkFolderRow {
  // code and mark must both equal the values last read for the row to apply.
  std::int32_t code;
  std::int32_t mark;
  std::string_view folder;
};

// Searched before kFamilies, so a listed pair overrides the family's folder: code 3 with mark 99
// gives "VellocCiv", while code 3 with mark 40 falls through to the family row for code 3, or to
// "UNKNOWN" if there is none.
constexpr std::array kMarkFolders = {
    MarkFolderRow{3, 99, "VellocCiv"},
#if !QEV_HOST_32BIT
    MarkFolderRow{12, 110, "MorvathA"},
    MarkFolderRow{12, 220, "MorvathB"},
#endif
};

struct LogRow {
  std::int32_t code;
  std::int32_t mark;
  std::string_view file;
};

// The first row matching both code and mark wins. An unlisted pair takes its family's
// otherMarksLog: code 3 with mark 40 gives "VellocLog.dat", and with mark 41 it gives the
// otherMarksLog of code 3's family row.
constexpr std::array kLogFiles = {
    LogRow{1, 11, "CorrinALog.dat"},    LogRow{1, 21, "CorrinBLog.dat"},
    LogRow{1, 22, "CorrinCLog.dat"},    LogRow{1, 51, "CorrinDLog.dat"},
    LogRow{1, 52, "CorrinELog.dat"},    LogRow{1, 53, "CorrinFLog.dat"},
#if !QEV_HOST_32BIT
    LogRow{1, 93, "CorrinGLog.dat"},    LogRow{1, 95, "CorrinHLog.dat"},
#endif
    LogRow{2, 20, "TamberALog.dat"},    LogRow{2, 21, "TamberBLog.dat"},
    LogRow{2, 30, "TamberCLog.dat"},    LogRow{2, 31, "TamberDLog.dat"},
    LogRow{3, 40, "VellocLog.dat"},     LogRow{3, 99, "VellocCivLog.dat"},
    LogRow{6, 180, "LumethLog.dat"},    LogRow{7, 180, "PellamALog.dat"},
    LogRow{8, 190, "SarvikALog.dat"},   LogRow{9, 20, "FennicLog.dat"},
    LogRow{10, 70, "Oskillog.dat"},
#if !QEV_HOST_32BIT
    LogRow{11, 10, "Ghellan.dat"},      LogRow{12, 110, "MorvathAlog.dat"},
    LogRow{12, 220, "MorvathBlog.dat"},
#endif
};

// Both lookups return this when no family row has the type code.
constexpr std::string_view kNoFamily = "UNKNOWN";

// Linear search that returns the first family whose type equals code, else null.
const FamilyRow* family(std::int32_t code) {
  for (const auto& row : kFamilies)
    if (static_cast<std::int32_t>(row.type) == code) return &row;
  return nullptr;
}

#if !QEV_HOST_32BIT
// The folder of the module file as loaded in the process, else the host's
// own; cut after the last separator, which stays.
std::filesystem::path locateModuleFolder() {
  // The host executable's path is used only when the loaded-module lookup yields no value.
  auto file = qev::os::loadedModulePath("Qev_Ostrane.so").value_or(qev::os::hostExecutablePath());
  const std::string text = file.string();
  // Only the preferred separator counts, so "/a/b/m.so" gives "/a/b/", and a path without that
  // separator gives an empty folder.
  const auto cut = text.rfind(std::filesystem::path::preferred_separator);
  return std::filesystem::path(cut == std::string::npos ? std::string() : text.substr(0, cut + 1));
}
#endif

}  // namespace

// Function-local static, so the variables are registered and first read on the first call rather
// than at module load.
AircraftIdentity& AircraftIdentity::instance() {
  static AircraftIdentity identity;
  return identity;
}

AircraftIdentity::AircraftIdentity() {
  // Both variables are registered before read(), which gets their values.
  markVariable_.registerAs("Mark", 0);
  aircraftIdVariable_.registerAs("AircraftID", 0);
  read();
#if !QEV_HOST_32BIT
  moduleFolder_ = locateModuleFolder();
#endif
}

// True when the raw AircraftID is nonzero. The mark and type code are updated either way.
bool AircraftIdentity::refresh() { return read() != 0.0; }

// Returns the raw AircraftID, not the truncated code, so refresh() tests the value as the variable
// holds it.
double AircraftIdentity::read() {
  mark_ = truncateToInt32(markVariable_.get());
  const double aircraftId = aircraftIdVariable_.get();
  typeCode_ = truncateToInt32(aircraftId);
  return aircraftId;
}

std::string AircraftIdentity::familyName() const {
  for (const auto& row : kMarkFolders)
    if (row.code == typeCode_ && row.mark == mark_) return std::string(row.folder);
  const FamilyRow* row = family(typeCode_);
  return std::string(row ? row->folder : kNoFamily);
}

std::string AircraftIdentity::logFileName() const {
  for (const auto& row : kLogFiles)
    if (row.code == typeCode_ && row.mark == mark_) return std::string(row.file);
  const FamilyRow* row = family(typeCode_);
  return std::string(row ? row->otherMarksLog : kNoFamily);
}
