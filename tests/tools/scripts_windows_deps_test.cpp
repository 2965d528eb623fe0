// Windows builds share the libraries' cache: a run that fills it waits for
// another run filling it, and for a build reading it, rather than have a
// build read it half made or replaced; a download that fails ends the run
// with the status its usage gives.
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

// A build reads the cache holding its lock shared (scripts/build-windows.sh):
// a run that would refill it starts only once the build has let go.
TEST(ScriptsWindowsDeps, ARefillWaitsForABuildThatReadsTheCache) {
  qev_test::TempFolder folder;
  const fs::path log = folder.path() / "order.log";
  const auto curl = qev_test::writeBytes(
      folder.path() / "bin/curl", "#!/bin/sh\necho download >>\"" + log.string() + "\"\nexit 1\n");
  fs::permissions(curl, fs::perms::owner_all, fs::perm_options::add);
  fs::create_directories(folder.path() / "cache");
  const fs::path script = kSource / "scripts/windows-deps.sh";

  // The reader says it holds the lock before the run starts, and holds it a
  // second more.
  const auto run =
      qev_test::runProgram("/bin/sh",
                           {"-c",
                            "(flock -s 9; echo reading >>\"$1\"; sleep 1; echo read >>\"$1\") "
                            "9>\"$QEV_WINDOWS_DEPS/.lock\" &\n"
                            "until grep -q reading \"$1\" 2>/dev/null; do sleep 0.05; done\n"
                            "\"$0\" x86_64-w64-mingw32; wait",
                            script.string(), log.string()},
                           {{"PATH", (folder.path() / "bin").string() + ":" + std::getenv("PATH")},
                            {"QEV_WINDOWS_DEPS", (folder.path() / "cache").string()},
                            {"QEV_JOBS", "1"}});

  EXPECT_EQ(tools_test::linesOf(qev_test::readBytes(log).value_or("")),
            (std::vector<std::string>{"reading", "read", "download"}))
      << run.output;
}

TEST(ScriptsWindowsDeps, AFailedDownloadEndsTheRunWithStatusOneNamingTheFile) {
  qev_test::TempFolder folder;
  const auto curl =
      qev_test::writeBytes(folder.path() / "bin/curl", "#!/bin/sh\necho refused >&2\nexit 7\n");
  fs::permissions(curl, fs::perms::owner_all, fs::perm_options::add);

  const auto run =
      qev_test::runProgram(kSource / "scripts/windows-deps.sh", {"x86_64-w64-mingw32"},
                           {{"PATH", (folder.path() / "bin").string() + ":" + std::getenv("PATH")},
                            {"QEV_WINDOWS_DEPS", (folder.path() / "cache").string()},
                            {"QEV_JOBS", "1"}});

  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("windows-deps: cannot download http://deb.debian.org/debian/pool/"),
            std::string::npos)
      << run.output;
}

}  // namespace
