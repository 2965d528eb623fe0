/*
 * Builds the paths to an aircraft type's script files and to a family's sound folder. The 32-bit
 * build gives paths relative to the working directory, and the 64-bit build appends them to the
 * module's folder by joining the text as it is.
 */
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
                           [[maybe_unused]] const std::filesystem::path& moduleFolder) {
  const AircraftFamily* family = findAircraftFamily(typeCode);
  // An unknown type code gets the default script names instead of failing.
  const std::string_view script = family != nullptr ? family->script : kDefaultScript;
  const std::string_view compiled =
      family != nullptr ? family->compiledScript : kDefaultCompiledScript;
#if QEV_HOST_32BIT
  const std::filesystem::path base = kScriptFolder;
#else
  std::filesystem::path base = moduleFolder;
  // += adds no separator, so moduleFolder must already end with one. For example, "C:/Mod/" gives
  // "C:/Mod/Ostrane/".
  base += kScriptFolder;
#endif
  std::filesystem::path plain = base, compiledPath = base;
  plain += script;
  compiledPath += compiled;
  return {plain, compiledPath};
}

std::filesystem::path soundFolderFor(const std::string& familyName,
                                     [[maybe_unused]] const std::filesystem::path& moduleFolder) {
#if QEV_HOST_32BIT
  return "Qev/" + familyName;
#else
  std::filesystem::path folder = moduleFolder;
  // The "/.." climbs out of the module's folder, so "Qev" is looked for beside that folder, not
  // inside it.
  folder += "/../Qev/" + familyName;
  return folder;
#endif
}
