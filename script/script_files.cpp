#include "script/script_files.h"

namespace {

// The script number of a type: "Ostrane2.lua" for the Lumeth, Pellam,
// Sarvik, Fennic and (64-bit build only) Morvath families, "Ostrane3.lua"
// for the Drevan, "Ostrane.lua" for every other code.
std::string scriptSuffix(std::int32_t typeCode) {
  switch (typeCode) {
    case 6:
    case 7:
    case 8:
    case 9:
#if !QEV_HOST_32BIT
    case 12:
#endif
      return "2";
    case 5: return "3";
    default: return "";
  }
}

#if QEV_HOST_32BIT
const std::string kScriptFolder = "Gauges/Ostrane/";
#else
const std::string kScriptFolder = "Ostrane/";
#endif

}  // namespace

ScriptFiles scriptFilesFor(std::int32_t typeCode,
                           [[maybe_unused]] const std::string& moduleFolder) {
  const std::string suffix = scriptSuffix(typeCode);
#if QEV_HOST_32BIT
  const std::string base = kScriptFolder;
#else
  const std::string base = moduleFolder + kScriptFolder;
#endif
  return {base + "Ostrane" + suffix + ".lua", base + "sound_log" + suffix};
}

std::filesystem::path soundFolderFor(const std::string& familyName,
                                     [[maybe_unused]] const std::string& moduleFolder) {
#if QEV_HOST_32BIT
  return "Qev/" + familyName;
#else
  return moduleFolder + "/../Qev/" + familyName;
#endif
}
