// What the stand-in host (and tests) declare as loaded in the host process:
// modules with a path and exported 32-bit integers. A declared module is
// found by LoadedModule::find and loadedModulePath before any real one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace qev::os::control {

// Declares (or replaces) a loaded module with these exports.
void declareLoadedModule(const std::string& fileName, const std::filesystem::path& path,
                         const std::map<std::string, std::int32_t>& exports = {});

// Sets one export of a declared module, adding it when missing; false when
// no such module is declared.
bool setModuleExport(const std::string& fileName, const std::string& symbol, std::int32_t value);

// The module is no longer found; references already taken keep its exports.
void unloadModule(const std::string& fileName);

// Forgets every declared module (also done by reset()).
void forgetLoadedModules();

}  // namespace qev::os::control
