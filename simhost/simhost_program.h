// The program qev-simhost: checks its command line and scenario, loads the
// module, runs the scenario and the extra frames, unloads the module and
// prints a summary.
#pragma once

#include <ostream>

#include "simhost/program_options.h"

namespace simhost {

enum ExitStatus : int {
  kExitPassed = 0,
  kExitExpectFailed = 1,  // the run went through, but an expect did not hold
  kExitBadInput = 2,      // bad command line or scenario, or a module that does not load
};

int runSimHost(const ProgramOptions& options, std::ostream& out, std::ostream& err);

// The whole program, from its arguments.
int simHostMain(int argc, char** argv);

}  // namespace simhost
