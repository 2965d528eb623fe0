// The "lua" gauge end to end: the built module in a sim root, driven by a
// scenario through the stand-in host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "simhost/simhost_program.h"

namespace {

namespace fs = std::filesystem;

// The frame function receives the throttle, then the input slots as extra arguments; key 0 returns
// twice the throttle, and key 13 returns the count of extra arguments plus one.
const char* const kScript = R"(
function ostrane(throttle, ...)
  local slot = {...}  -- slot[n - 1] is input slot n
  return {[0] = throttle * 2, [11] = slot[110], [12] = slot[9], [13] = select('#', ...) + 1,
          [14] = slot[80]}
end
)";

// Throttle1Value reads 0 through the first 21 frames, then 80 on the 22nd: twice
// Throttle1Position's 40. ostn_test3 reads 199, which is 198 extra arguments plus one.
const char* const kScenario = R"(
set AircraftID 3
set Mark 40
set ThrottleDetentPosition 80   # the panel's detent: the lever is not re-mapped at start
set Throttle1Position 40
simvar "PLANE ALTITUDE" "feet" 0 1500
module "as_btstrp.dll" AmbientIcing 2
frames 21
expect Throttle1Value == 0
frames 1
expect Throttle1Value == 80
expect ostn_test1 == 3
expect ostn_test2 == 1500
expect ostn_test3 == 199
expect ostn_test4 == 0
expect AsnPresent == 1
expect AsnAmbientIcing == 2
module "as_btstrp.dll" AmbientIcing 3
frames 18
expect AsnAmbientIcing == 3
weather "KSEA 4BKNxx&CB000"
frames 1
expect CloudType == 4
expect CloudCoverage == 4
)";

TEST(ModuleScenario, NamedInputsReachTheScriptAndItsTableReachesNamedOutputs) {
  // The folder name carries the variant and the process id, so concurrent runs of other variants
  // or processes each get their own root.
  const fs::path root = fs::temp_directory_path() /
                        ("qev_module_scenario_" QEV_VARIANT_NAME "_" + std::to_string(getpid()));
  // Clears anything left in this folder by an earlier run with the same process id.
  fs::remove_all(root);
  fs::create_directories(root / "Gauges" / "Ostrane");
  fs::create_directories(root / "Documents");
  // The module sits in Gauges as Qev_Ostrane.so, beside the Ostrane folder that holds Ostrane.lua.
  fs::copy_file(QEV_MODULE_FILE, root / "Gauges" / "Qev_Ostrane.so");
  std::ofstream(root / "Gauges" / "Ostrane" / "Ostrane.lua") << kScript;
  std::ofstream(root / "test.scenario") << kScenario;

  simhost::ProgramOptions options;
  options.root = root;
  options.scenario = root / "test.scenario";
  options.documents = root / "Documents";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(simhost::runSimHost(options, out, err), simhost::kExitPassed) << err.str();
  // Beyond the exit code, the scenario's own summary must report zero failed expects.
  EXPECT_NE(out.str().find("failed expects: 0"), std::string::npos) << out.str();
  fs::remove_all(root);
}

}  // namespace
