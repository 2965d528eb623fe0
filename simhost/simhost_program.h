// The program qev-simhost: checks its command line and scenario, loads the
// module, runs the scenario and the extra frames, unloads the module and
// prints a summary.
#pragma once

#include <ostream>

#include "simhost/program_options.h"

namespace simhost {

enum ExitStatus : int {
  kExitPassed = 0,
  kExitRunFailed = 1,      // the run went through, but an expect did not hold or the module
                           // failed to write a state file
  kExitBadInput = 2,       // bad command line or scenario, a module that does not load, or an
                           // output that cannot be written
  kExitStoppedBase = 128,  // plus the signal that stopped the run, as a shell reports it
};

int runSimHost(const ProgramOptions& options, std::ostream& out, std::ostream& err);

// The whole program, from its arguments.
int simHostMain(int argc, char** argv);

}  // namespace simhost
