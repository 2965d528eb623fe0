/*
 * Checks LoadedModule::find, which looks up libraries already in the process, such as libc, and
 * modules declared through the control API. It also checks that 32-bit exports are read through
 * pointers that stay valid after the declared module is removed.
 */
#include "platform/os/loaded_modules.h"

#include <gtest/gtest.h>

#include "platform/os/loaded_modules_control.h"
#include "platform/os/os.h"
#include "platform/os/os_control.h"

namespace {

namespace control = qev::os::control;
using qev::os::LoadedModule;

TEST(LoadedModules, FindsTheProcessesOwnLibrariesWithoutLoading) {
  auto libc = LoadedModule::find("libc.so.6");
  ASSERT_TRUE(libc);
  // optind is a libc export, so it resolves to a non-null pointer; an unknown name resolves to
  // null.
  EXPECT_NE(libc->exportedInt32("optind"), nullptr);
  EXPECT_EQ(libc->exportedInt32("noSuchExport"), nullptr);
  EXPECT_FALSE(LoadedModule::find("as_btstrp.dll"));
}

TEST(LoadedModules, DeclaredModuleExportsOutliveItsUnloading) {
  control::declareLoadedModule("as_btstrp.dll", "/sim/as_btstrp.dll", {{"AmbientIcing", 2}});
  auto engine = LoadedModule::find("as_btstrp.dll");
  ASSERT_TRUE(engine);
  EXPECT_EQ(qev::os::loadedModulePath("as_btstrp.dll"), "/sim/as_btstrp.dll");
  const std::int32_t* icing = engine->exportedInt32("AmbientIcing");
  ASSERT_NE(icing, nullptr);
  EXPECT_EQ(*icing, 2);
  // The export is written in place, so the pointer taken earlier sees the new value.
  EXPECT_TRUE(control::setModuleExport("as_btstrp.dll", "AmbientIcing", -7));
  EXPECT_EQ(*icing, -7);
  EXPECT_EQ(engine->exportedInt32("Other"), nullptr);

  // After reset the module can no longer be found or written, but the earlier pointer still reads
  // its last value, -7.
  control::reset();
  EXPECT_FALSE(LoadedModule::find("as_btstrp.dll"));
  EXPECT_FALSE(control::setModuleExport("as_btstrp.dll", "AmbientIcing", 1));
  EXPECT_EQ(*icing, -7);
}

}  // namespace
