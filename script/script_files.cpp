#include "script/script_files.h"

#include "bridge/aircraft_families.h"

namespace {

#if QEV_HOST_32BIT
const std::string kScriptFolder = "Gauges/Ostrane/";
#else
const std::string kScriptFolder = "Ostrane/";
#endif

}  // namespace

ScriptFiles scriptFilesFor(std::int32_t typeCode,
                           [[maybe_unused]] const std::string& moduleFolder) {
  const AircraftFamily* family = findAircraftFamily(typeCode);
  const std::string_view script = family != nullptr ? family->script : kDefaultScript;
  const std::string_view compiled =
      family != nullptr ? family->compiledScript : kDefaultCompiledScript;
#if QEV_HOST_32BIT
  const std::string base = kScriptFolder;
#else
  const std::string base = moduleFolder + kScriptFolder;
#endif
  return {base + std::string(script), base + std::string(compiled)};
}

std::filesystem::path soundFolderFor(const std::string& familyName,
                                     [[maybe_unused]] const std::string& moduleFolder) {
#if QEV_HOST_32BIT
  return "Qev/" + familyName;
#else
  return moduleFolder + "/../Qev/" + familyName;
#endif
}
