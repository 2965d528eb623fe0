// A Ghellan-style cockpit (the Ghellan twin or the Oskil trainer) with its
// connection open and its events registered, and the calls it made since.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/events/events_fixture.h"

namespace events_test {

inline constexpr std::int32_t kOskil = 10;
inline constexpr std::int32_t kGhellan = 11;

// The families with this cockpit in the build under test.
inline std::vector<std::int32_t> ghellanStyleFamilies() {
#if QEV_HOST_32BIT
  return {kOskil};
#else
  return {kOskil, kGhellan};
#endif
}

inline std::string familyName(const ::testing::TestParamInfo<std::int32_t>& info) {
  return info.param == kOskil ? "Oskil" : "Ghellan";
}

class GhellanStyleFixture : public EventsFixture {
 protected:
  // Identifies the family, makes its handler object, opens its connection and
  // registers its events; the calls made so far are kept in registration.
  void start(std::int32_t typeCode) {
    identify(typeCode);
    plane = makePlane();
    connection = openConnection();
    simconnect_host::clearCalls();
    plane->registerEvents(connection);
    registration = simconnect_host::calls();
    simconnect_host::clearCalls();
  }

  // The first event mappings and group additions of the registration, as
  // "map ID NAME" and "add ID MASKABLE" (every one to group 0).
  std::vector<std::string> eventRegistrations(std::size_t count) const {
    std::vector<std::string> found;
    for (const auto& call : registration) {
      if (found.size() == count) break;
      if (call.function == "SimConnect_MapClientEventToSimEvent") {
        found.push_back("map " + call.args.at(0) + " " + call.args.at(1));
      } else if (call.function == "SimConnect_AddClientEventToNotificationGroup") {
        EXPECT_EQ(call.args.at(0), "0");
        found.push_back("add " + call.args.at(1) + " " + call.args.at(2));
      }
    }
    return found;
  }

  bool control(events::EventId id, std::int32_t data = 0) {
    return plane->onControlEvent(event(id, data), connection);
  }
  bool key(events::EventId id) { return plane->onCustomKeyEvent(event(id), connection); }
  bool axis(events::EventId id, std::int32_t data) {
    return plane->onCustomAxisEvent(event(id, data), connection);
  }

  // The calls of one SimConnect function since start(), as their arguments.
  static std::vector<std::vector<std::string>> callsOf(const std::string& function) {
    std::vector<std::vector<std::string>> found;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function == function) found.push_back(call.args);
    }
    return found;
  }

  // The client events transmitted since start(), as (id, data).
  static std::vector<std::pair<std::string, std::string>> transmitted() {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& args : callsOf("SimConnect_TransmitClientEvent")) {
      found.emplace_back(args.at(1), args.at(2));
    }
    return found;
  }

  std::vector<std::uint32_t> keyEventIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& key : panel.keyEvents()) ids.push_back(key.eventId);
    return ids;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
  std::vector<simconnect_host::CallRecord> registration;
};

// The same, run once for each family with this cockpit.
class GhellanStyleTest : public GhellanStyleFixture,
                         public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override { start(GetParam()); }
};

}  // namespace events_test
