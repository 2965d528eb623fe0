// The stand-in host's test modules, and a hold on the gauge test module that
// keeps it mapped, so its call log can be read after the host unloads it.
#pragma once

#include <dlfcn.h>

#include <string>

class TestModule {
 public:
  static constexpr const char* kPath = SIMHOST_TEST_MODULE;
  static constexpr const char* kNoLinkagePath = SIMHOST_NO_LINKAGE_MODULE;

  TestModule() : handle_(dlopen(kPath, RTLD_NOW | RTLD_LOCAL)) {}
  ~TestModule() {
    if (handle_ != nullptr) dlclose(handle_);
  }
  TestModule(const TestModule&) = delete;
  TestModule& operator=(const TestModule&) = delete;

  std::string log() const { return text("simhostTestModuleLog"); }
  // The Documents folder the module was shown when its gauges were installed.
  std::string documents() const { return text("simhostTestModuleDocuments"); }
  // The aircraft title the host reported on the last frame.
  std::string title() const { return text("simhostTestModuleTitle"); }

 private:
  std::string text(const char* function) const {
    auto read = reinterpret_cast<const char* (*)()>(dlsym(handle_, function));
    return read ? read() : "module not loaded";
  }

  void* handle_;
};
