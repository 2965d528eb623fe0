// Carries out a parsed scenario's commands on the stand-in host, in order,
// until a stop is asked for. A failed `expect` is reported with its place,
// the expected and the actual value, and the run goes on; `expect` and
// `print` on a name nobody registered say so, and read 0. An event, input,
// system event or simulation variable that nobody knows is carried out all
// the same, and reported once the run is over (reportUnknownNames) unless a
// client came to know it before a `kill` closed the module's clients or by
// the end; so is an `expect` that held on a name nobody registered, which
// then fails.
#pragma once

#include <ostream>
#include <vector>

#include "simhost/scenario.h"
#include "simhost/sim_host.h"

namespace simhost {

class ScenarioRunner {
 public:
  ScenarioRunner(SimHost& host, std::ostream& out, std::ostream& err)
      : host_(host), out_(out), err_(err) {}

  void run(const Scenario& scenario);
  void run(const Command& command);

  int failedExpects() const { return failedExpects_; }
  // Says, for each command so far, that its name reached no one, where
  // nobody on either side knew it when it ran nor knows it now, and counts
  // such an expect as failed: call before the module is unloaded.
  void reportUnknownNames();

 private:
  void expect(const Command& command);
  // False, said on the error stream, for a name nobody registered.
  bool checkRegistered(const Command& command);
  void checkKnown(const Command& command);
  bool nameKnown(const Command& command) const;
  // Drops the lines whose names are known by now.
  void settleKnownNames();

  SimHost& host_;
  std::ostream& out_;
  std::ostream& err_;
  int failedExpects_ = 0;
  std::vector<Command> unknownNames_;  // unknown when they ran (an expect: and held)
};

}  // namespace simhost
