#include "simhost/loaded_module.h"

#include <dlfcn.h>

namespace simhost {

std::unique_ptr<LoadedModule> LoadedModule::load(const std::filesystem::path& file, PANELS& panels,
                                                 std::string& error) {
  // A bare file name would send the loader searching the library path; the
  // host loads exactly the file it was given.
  const std::string path = file.has_parent_path() ? file.string() : "./" + file.string();
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = dlerror();
    error = "cannot load module " + file.string() + ": " + (why ? why : "unknown error");
    return nullptr;
  }
  auto* linkage = static_cast<GAUGESLINKAGE*>(dlsym(handle, "Linkage"));
  if (linkage == nullptr) {
    dlclose(handle);
    error = "module " + file.string() + " exports no Linkage";
    return nullptr;
  }
  std::unique_ptr<LoadedModule> module(new LoadedModule(handle, linkage));
  if (linkage->ModuleInit != nullptr) linkage->ModuleInit();
  // Before any gauge is called, so every panel call finds the table.
  if (auto* imports = static_cast<GAUGESIMPORT*>(dlsym(handle, "ImportTable"))) {
    imports->PANELSentry.fnID = IMPORT_PANELS_ID;
    imports->PANELSentry.fnptr = &panels;
  }
  return module;
}

LoadedModule::~LoadedModule() {
  if (linkage_->ModuleDeinit != nullptr) linkage_->ModuleDeinit();
  dlclose(handle_);
}

std::vector<GAUGEHDR*> LoadedModule::gauges() const {
  std::vector<GAUGEHDR*> list;
  // Indexed, not by reference: the record is packed, its members may sit
  // off their natural alignment.
  for (int i = 0; i <= GAUGES_LINKAGE_MAX && linkage_->gauge_header_ptr[i] != nullptr; ++i)
    list.push_back(linkage_->gauge_header_ptr[i]);
  return list;
}

}  // namespace simhost
