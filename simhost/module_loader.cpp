#include "simhost/module_loader.h"

#include <dlfcn.h>

namespace simhost::loader {

void* open(const std::filesystem::path& file, std::string& why) {
  // A bare file name would send the loader searching the library path; the
  // host loads exactly the file it was given.
  const std::string path = file.has_parent_path() ? file.string() : "./" + file.string();
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = dlerror();
    why = error ? error : "unknown error";
  }
  return module;
}

void* symbol(void* module, const char* name) { return dlsym(module, name); }

void close(void* module) { dlclose(module); }

}  // namespace simhost::loader
