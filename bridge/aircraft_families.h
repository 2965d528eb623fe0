// Everything the module knows about each aircraft family of the line: its
// "AircraftID" type code, the folder of its sounds and state files, the
// maintenance log of each mark, and the script it runs. One row a family; the
// 32-bit build knows fewer families and marks, which each row says.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// The type codes of "AircraftID"; 0 until the panel sets it, and any code
// not listed names no family.
enum class AircraftType : std::int32_t {
  Unknown = 0,
  Corrin = 1,
  Tamber = 2,
  Velloc = 3,
  Harrox = 4,
  Drevan = 5,
  Lumeth = 6,
  Pellam = 7,
  Sarvik = 8,
  Fennic = 9,
  Oskil = 10,
  Ghellan = 11,
  Morvath = 12,
};

// The builds a family or mark is known in.
enum class Builds { Both, Only64Bit };

constexpr bool inThisBuild(Builds builds) { return builds == Builds::Both || !QEV_HOST_32BIT; }

// A mark with a log of its own; `folder` empty keeps the family's folder.
struct AircraftMark {
  std::int32_t mark;
  std::string_view logFile;
  std::string_view folder;
  Builds builds = Builds::Both;
};

struct AircraftFamily {
  AircraftType type;
  std::string_view folder;
  // The log of a mark without a row of its own.
  std::string_view otherMarksLog;
  std::span<const AircraftMark> marks;
  // The plain and compiled script, beside each other in the script folder.
  std::string_view script;
  std::string_view compiledScript;
  Builds builds = Builds::Both;
};

// What a code that names no family gives.
inline constexpr std::string_view kNoFamilyName = "UNKNOWN";
inline constexpr std::string_view kDefaultScript = "Ostrane.lua";
inline constexpr std::string_view kDefaultCompiledScript = "sound_log";

namespace aircraft_marks {

inline constexpr std::array kCorrin = {
    AircraftMark{11, "CorrinALog.dat", {}},
    AircraftMark{21, "CorrinBLog.dat", {}},
    AircraftMark{22, "CorrinCLog.dat", {}},
    AircraftMark{51, "CorrinDLog.dat", {}},
    AircraftMark{52, "CorrinELog.dat", {}},
    AircraftMark{53, "CorrinFLog.dat", {}},
    AircraftMark{93, "CorrinGLog.dat", {}, Builds::Only64Bit},
    AircraftMark{95, "CorrinHLog.dat", {}, Builds::Only64Bit},
};
inline constexpr std::array kTamber = {
    AircraftMark{20, "TamberALog.dat", {}},
    AircraftMark{21, "TamberBLog.dat", {}},
    AircraftMark{30, "TamberCLog.dat", {}},
    AircraftMark{31, "TamberDLog.dat", {}},
};
inline constexpr std::array kVelloc = {
    AircraftMark{40, "VellocLog.dat", {}},
    AircraftMark{99, "VellocCivLog.dat", "VellocCiv"},
};
inline constexpr std::array kLumeth = {AircraftMark{180, "LumethLog.dat", {}}};
inline constexpr std::array kPellam = {AircraftMark{180, "PellamALog.dat", {}}};
inline constexpr std::array kSarvik = {AircraftMark{190, "SarvikALog.dat", {}}};
inline constexpr std::array kFennic = {AircraftMark{20, "FennicLog.dat", {}}};
inline constexpr std::array kOskil = {AircraftMark{70, "Oskillog.dat", {}}};
inline constexpr std::array kGhellan = {AircraftMark{10, "Ghellan.dat", {}, Builds::Only64Bit}};
// Only these Morvath marks have a folder.
inline constexpr std::array kMorvath = {
    AircraftMark{110, "MorvathAlog.dat", "MorvathA", Builds::Only64Bit},
    AircraftMark{220, "MorvathBlog.dat", "MorvathB", Builds::Only64Bit},
};

}  // namespace aircraft_marks

inline constexpr std::array kAircraftFamilies = {
    AircraftFamily{AircraftType::Corrin, "Corrin", "Unknown", aircraft_marks::kCorrin,
                   kDefaultScript, kDefaultCompiledScript},
    AircraftFamily{AircraftType::Tamber, "Tamber", "Unknown", aircraft_marks::kTamber,
                   kDefaultScript, kDefaultCompiledScript},
    AircraftFamily{AircraftType::Velloc, "Velloc", "Unknown", aircraft_marks::kVelloc,
                   kDefaultScript, kDefaultCompiledScript},
    AircraftFamily{
        AircraftType::Harrox, "Harrox", "UNKNOWN", {}, kDefaultScript, kDefaultCompiledScript},
    AircraftFamily{
        AircraftType::Drevan, "Drevan", "DrevanLog.dat", {}, "Ostrane3.lua", "sound_log3"},
    AircraftFamily{AircraftType::Lumeth, "Lumeth", "Unknown", aircraft_marks::kLumeth,
                   "Ostrane2.lua", "sound_log2"},
    AircraftFamily{AircraftType::Pellam, "Pellam", "Unknown", aircraft_marks::kPellam,
                   "Ostrane2.lua", "sound_log2"},
    AircraftFamily{AircraftType::Sarvik, "Sarvik", "Unknown", aircraft_marks::kSarvik,
                   "Ostrane2.lua", "sound_log2"},
    AircraftFamily{AircraftType::Fennic, "Fennic", "Unknown", aircraft_marks::kFennic,
                   "Ostrane2.lua", "sound_log2"},
    AircraftFamily{AircraftType::Oskil, "Oskil", "Unknown", aircraft_marks::kOskil, kDefaultScript,
                   kDefaultCompiledScript},
    AircraftFamily{AircraftType::Ghellan, "Ghellan", "Unknown", aircraft_marks::kGhellan,
                   kDefaultScript, kDefaultCompiledScript, Builds::Only64Bit},
    AircraftFamily{AircraftType::Morvath, "UNKNOWN", "Unknown", aircraft_marks::kMorvath,
                   "Ostrane2.lua", "sound_log2", Builds::Only64Bit},
};

// The family of a type code in this build; null when it names none.
constexpr const AircraftFamily* findAircraftFamily(std::int32_t typeCode) {
  for (const AircraftFamily& family : kAircraftFamilies)
    if (static_cast<std::int32_t>(family.type) == typeCode && inThisBuild(family.builds))
      return &family;
  return nullptr;
}

// The mark's own row in this build; null for a mark without one.
constexpr const AircraftMark* findAircraftMark(const AircraftFamily& family, std::int32_t mark) {
  for (const AircraftMark& row : family.marks)
    if (row.mark == mark && inThisBuild(row.builds)) return &row;
  return nullptr;
}
