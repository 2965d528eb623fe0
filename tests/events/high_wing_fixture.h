// A Pellam or Sarvik handler object, with the autopilot master and the
// texts it showed.
#pragma once

#include <string>
#include <vector>

#include "tests/events/plane_fixture.h"

namespace events_test {

class HighWingFixture : public PlaneFixture {
 protected:
  void autopilot(bool on) { panel.setSimVar("AUTOPILOT MASTER", "bool", 0, on ? 1 : 0); }

  // Each text as "type seconds event size: bytes", the bytes with their NUL.
  static std::vector<std::string> texts() {
    std::vector<std::string> shown;
    for (const auto& call : callsOf("SimConnect_Text")) {
      shown.push_back(call.args[0] + " " + call.args[1] + " " + call.args[2] + " " + call.args[3] +
                      ": " + std::string(call.bytes.begin(), call.bytes.end()));
    }
    return shown;
  }
};

}  // namespace events_test
