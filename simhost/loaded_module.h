// A gauge module loaded as the host loads one: the file is opened with the
// dynamic loader, its exported `Linkage` read, its init entry called and the
// host's panel table stored in its `ImportTable`. Unloading calls the deinit
// entry and closes the file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"

namespace simhost {

class LoadedModule {
 public:
  // Null, with the reason in `error`, when the file does not load or
  // exports no `Linkage`.
  static std::unique_ptr<LoadedModule> load(const std::filesystem::path& file, PANELS& panels,
                                            std::string& error);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  const GAUGESLINKAGE& linkage() const { return *linkage_; }
  // The gauge headers of the linkage record, up to its first null entry.
  std::vector<GAUGEHDR*> gauges() const;

 private:
  LoadedModule(void* handle, GAUGESLINKAGE* linkage) : handle_(handle), linkage_(linkage) {}

  void* handle_;
  GAUGESLINKAGE* linkage_;
};

}  // namespace simhost
