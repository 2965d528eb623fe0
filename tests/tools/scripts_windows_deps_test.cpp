// Two Windows builds at once share the libraries' cache: the second waits for
// the first to finish filling it rather than read it half made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/invocation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QEV_SOURCE_DIR;

// Both runs start at once into an empty cache. The download stand-in takes a
// second and fails, which ends the run that called it: each run's download
// must start only after the other's ended.
TEST(ScriptsWindowsDeps, ASecondRunWaitsForTheFirstToFillTheCache) {
  qev_test::TempFolder folder;
  const fs::path log = folder.path() / "downloads.log";
  const auto curl = qev_test::writeBytes(
      folder.path() / "bin/curl", "#!/bin/sh\necho start >>\"" + log.string() +
                                      "\"\nsleep 1\necho end >>\"" + log.string() + "\"\nexit 1\n");
  fs::permissions(curl, fs::perms::owner_all, fs::perm_options::add);
  const fs::path script = kSource / "scripts/windows-deps.sh";

  const auto run = qev_test::runProgram(
      "/bin/sh",
      {"-c", "\"$0\" x86_64-w64-mingw32 & \"$0\" x86_64-w64-mingw32; wait", script.string()},
      {{"PATH", (folder.path() / "bin").string() + ":" + std::getenv("PATH")},
       {"QEV_WINDOWS_DEPS", (folder.path() / "cache").string()},
       {"QEV_JOBS", "1"}});

  EXPECT_EQ(tools_test::linesOf(qev_test::readBytes(log).value_or("")),
            (std::vector<std::string>{"start", "end", "start", "end"}))
      << run.output;
}

}  // namespace
