// A plain handler object (type code 4) on an open "events" connection, with
// what its handlers sent to the host read back from the stand-ins.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "events/events_plane.h"
#include "tests/events/events_fixture.h"

namespace events_test {

// One SimConnect_TransmitClientEvent call of the "events" client.
struct Transmitted {
  events::EventId id;
  std::int32_t data;
  bool operator==(const Transmitted&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Transmitted& sent) {
  return out << "{" << sent.id << ", " << sent.data << "}";
}

class BaseHandlerFixture : public EventsFixture {
 protected:
  void SetUp() override {
    identify(4);
    plane = makePlane();
    connection = openConnection();
    simconnect_host::clearCalls();
  }

  bool control(events::EventId id, std::int32_t data = 0) {
    return plane->onControlEvent(event(id, data), connection);
  }
  bool pressKey(events::EventId id) { return plane->onCustomKeyEvent(event(id), connection); }
  bool moveAxis(events::EventId id, std::int32_t data) {
    return plane->onCustomAxisEvent(event(id, data), connection);
  }

  void setParkingBrake(double indicator) {
    panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, indicator);
  }

  // The client's calls of one SimConnect function since the last clearCalls().
  static std::vector<simconnect_host::CallRecord> callsOf(const std::string& function) {
    std::vector<simconnect_host::CallRecord> found;
    for (auto& call : simconnect_host::calls()) {
      if (call.function == function && call.client == "events") found.push_back(call);
    }
    return found;
  }

  static std::vector<Transmitted> transmitted() {
    std::vector<Transmitted> sent;
    for (const auto& call : callsOf("SimConnect_TransmitClientEvent")) {
      sent.push_back({static_cast<events::EventId>(std::stoul(call.args[1])),
                      static_cast<std::int32_t>(std::stoul(call.args[2]))});
    }
    return sent;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
};

}  // namespace events_test
