// Stand-ins, first on a script's PATH, for the programs it installs, builds
// and tests with, so that running it installs, builds and tests nothing.
// cmake and ctest log their arguments, one call a line, and succeed;
// dpkg-query finds every package installed; apt-get, sudo, dpkg and curl log
// their call and fail, as a script must not reach them here.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/tools/invocation.h"

namespace tools_test {

class StubPrograms {
 public:
  explicit StubPrograms(const std::filesystem::path& folder)
      : bin_(folder / "bin"), log_(folder / "calls.log") {
    const std::string logged = "echo \"$(basename \"$0\") $*\" >>\"" + log_.string() + "\"\n";
    for (const char* name : {"cmake", "ctest"}) stub(name, logged + "exit 0\n");
    for (const char* name : {"apt-get", "sudo", "dpkg", "curl"}) stub(name, logged + "exit 1\n");
    stub("dpkg-query", "printf 'install ok installed'\n");
  }

  // The environment a script runs in: the stand-ins first on PATH, and QEV_JOBS
  // as given (removed when it has no value).
  std::map<std::string, std::optional<std::string>> environment(
      const std::optional<std::string>& jobs) const {
    return {{"PATH", bin_.string() + ":" + std::getenv("PATH")}, {"QEV_JOBS", jobs}};
  }

  // "cmake --build DIR ...", one a call, in order.
  std::vector<std::string> calls() const { return linesOf(qev_test::readBytes(log_).value_or("")); }

 private:
  void stub(const std::string& name, const std::string& body) const {
    const auto path = qev_test::writeBytes(bin_ / name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }

  std::filesystem::path bin_;
  std::filesystem::path log_;
};

}  // namespace tools_test
