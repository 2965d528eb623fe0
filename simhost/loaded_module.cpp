#include "simhost/loaded_module.h"

#include "platform/os/path_text.h"
#include "simhost/module_loader.h"

namespace simhost {

std::unique_ptr<LoadedModule> LoadedModule::load(const std::filesystem::path& file, PANELS& panels,
                                                 std::string& error) {
  std::string why;
  void* handle = loader::open(file, why);
  if (handle == nullptr) {
    error = "cannot load module " + qev::os::pathText(file) + ": " + why;
    return nullptr;
  }
  auto* linkage = static_cast<GAUGESLINKAGE*>(loader::symbol(handle, "Linkage"));
  if (linkage == nullptr) {
    loader::close(handle);
    error = "module " + qev::os::pathText(file) + " exports no Linkage";
    return nullptr;
  }
  std::unique_ptr<LoadedModule> module(new LoadedModule(handle, linkage));
  if (linkage->ModuleInit != nullptr) linkage->ModuleInit();
  // Before any gauge is called, so every panel call finds the table.
  if (auto* imports = static_cast<GAUGESIMPORT*>(loader::symbol(handle, "ImportTable"))) {
    imports->PANELSentry.fnID = IMPORT_PANELS_ID;
    imports->PANELSentry.fnptr = &panels;
  }
  return module;
}

LoadedModule::~LoadedModule() {
  if (linkage_->ModuleDeinit != nullptr) linkage_->ModuleDeinit();
  loader::close(handle_);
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
