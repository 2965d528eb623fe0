// What another module sees of the built library: the sound functions under
// the names its compiler gives their declarations, and nothing under the
// bare names.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct LoadedModule {
  void* handle = dlopen(QEV_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
  ~LoadedModule() {
    if (handle != nullptr) dlclose(handle);
  }
};

TEST(ExportedNames, SoundFunctionsAreFoundByTheirDecoratedNamesOnly) {
  LoadedModule module;
  ASSERT_NE(module.handle, nullptr) << dlerror();
  for (const char* name :
       {"_Z16S_CreateSoundOggjb", "_Z6S_Playi", "_Z6S_Stopi", "Linkage", "ImportTable"})
    EXPECT_NE(dlsym(module.handle, name), nullptr) << name;
  for (const char* name : {"S_CreateSoundOgg", "S_Play", "S_Stop"})
    EXPECT_EQ(dlsym(module.handle, name), nullptr) << name;

  // Before the engine runs a caller gets no sound, and the others do nothing.
  using Create = std::int32_t (*)(std::uint32_t, bool);
  using Act = void (*)(std::int32_t);
  const auto create = reinterpret_cast<Create>(dlsym(module.handle, "_Z16S_CreateSoundOggjb"));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(1, false), 0);
  reinterpret_cast<Act>(dlsym(module.handle, "_Z6S_Playi"))(1);
  reinterpret_cast<Act>(dlsym(module.handle, "_Z6S_Stopi"))(1);
}

}  // namespace
