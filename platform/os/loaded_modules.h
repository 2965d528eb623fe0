// Modules already loaded in the host process, found by file name without
// loading anything, and the integers they export. The stand-in host can
// declare modules of its own (loaded_modules_control.h) that are found
// before the process's real ones.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace qev::os {

// A reference to a loaded module. It keeps the module loaded while it is
// held, so addresses taken from it stay valid.
class LoadedModule {
 public:
  // None when no module of that file name is loaded.
  static std::optional<LoadedModule> find(std::string_view fileName);

  // The address of the module's exported 32-bit integer; null when it has
  // no such export.
  const std::int32_t* exportedInt32(const char* symbol) const;

  // What a reference holds; defined by the implementation.
  struct Handle;

 private:
  explicit LoadedModule(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}

  std::shared_ptr<Handle> handle_;
};

}  // namespace qev::os
