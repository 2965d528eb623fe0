// A Pellam or Sarvik handler object with its events mapped on an open
// connection, and what it sent to the host.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/custom_tables.h"
#include "events/events_plane.h"
#include "tests/events/events_fixture.h"

namespace events_test {

struct Transmission {
  events::EventId id;
  std::int32_t data;
  bool operator==(const Transmission&) const = default;
};

class HighWingFixture : public EventsFixture {
 protected:
  void start(std::int32_t typeCode) {
    identify(typeCode);
    plane = makePlane();
    connection = openConnection();
    plane->registerEvents(connection);
    simconnect_host::clearCalls();
  }
  // A fresh handler object, as after a watchdog restart.
  void restart() {
    plane.reset();
    plane = makePlane();
    plane->registerEvents(connection);
    simconnect_host::clearCalls();
  }

  bool control(events::EventId id, std::int32_t data = 0) {
    return plane->onControlEvent(event(id, data), connection);
  }
  bool shortcut(events::EventId id) { return plane->onCustomKeyEvent(event(id), connection); }
  bool moveAxis(events::EventId id, std::int32_t data) {
    return plane->onCustomAxisEvent(event(id, data), connection);
  }
  void update() { plane->update(connection); }

  void autopilot(bool on) { panel.setSimVar("AUTOPILOT MASTER", "bool", 0, on ? 1 : 0); }
  void invert(events::EventId axisId) {
    events::findAxisEntryById(plane->axisTable(), static_cast<std::int32_t>(axisId)).inverted =
        true;
  }

  std::vector<Transmission> transmitted() const {
    std::vector<Transmission> sent;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_TransmitClientEvent") continue;
      sent.push_back({static_cast<events::EventId>(std::stoul(call.args[1])),
                      static_cast<std::int32_t>(std::stoul(call.args[2]))});
    }
    return sent;
  }
  std::size_t keyCount() const { return panel.keyEvents().size(); }
  // The host key events triggered since there were this many.
  std::vector<std::uint32_t> keysSince(std::size_t count) const {
    std::vector<std::uint32_t> numbers;
    const auto& all = panel.keyEvents();
    for (std::size_t i = count; i < all.size(); ++i) numbers.push_back(all[i].eventId);
    return numbers;
  }
  // Each text as "type seconds event size: bytes", the bytes with their NUL.
  std::vector<std::string> texts() const {
    std::vector<std::string> shown;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_Text") continue;
      shown.push_back(call.args[0] + " " + call.args[1] + " " + call.args[2] + " " + call.args[3] +
                      ": " + std::string(call.bytes.begin(), call.bytes.end()));
    }
    return shown;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
};

}  // namespace events_test
