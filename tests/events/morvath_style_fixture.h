// A Morvath-style aircraft on a fresh host: the family's handler object with
// its events registered on an "events" connection, and readers for what it
// sent the host. The tests run over every family that shares the behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "events/control_state.h"
#include "events/events_plane.h"
#include "tests/events/events_fixture.h"

namespace events_test {

struct Family {
  std::string name;
  std::int32_t typeCode;
  // The family's module-level flight controls.
  events::FlightControls& (*controls)(events::ControlState&);
  // The variables its yoke mode switch and navigation light event work.
  std::string modeSwitch;
  std::string navigationLight;
};

inline const Family kMorvath{
    "Morvath", 12,
    [](events::ControlState& s) -> events::FlightControls& { return s.morvath.controls; },
    "ApModePushSwitch", "NavInstrLightSwitchPct"};
inline const Family kFennic{
    "Fennic", 9,
    [](events::ControlState& s) -> events::FlightControls& { return s.fennic.controls; },
    "ApModePushSwitch", "NavInstrLightSwitchPct"};
inline const Family kLumeth{
    "Lumeth", 6,
    [](events::ControlState& s) -> events::FlightControls& { return s.lumeth.controls; },
    "ApModeYokeSwitch", "NavInstrLightSwitch"};

// The families with the Morvath cockpit; the 32-bit build has no Morvath class.
inline std::vector<Family> morvathCockpitFamilies() {
#if QEV_HOST_32BIT
  return {kFennic};
#else
  return {kMorvath, kFennic};
#endif
}
inline std::vector<Family> morvathStyleFamilies() {
  auto families = morvathCockpitFamilies();
  families.push_back(kLumeth);
  return families;
}

inline std::string familyName(const ::testing::TestParamInfo<Family>& info) {
  return info.param.name;
}

// An event the connection transmitted, as the host got it.
struct Transmitted {
  events::EventId id;
  std::int32_t data;
  bool operator==(const Transmitted&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Transmitted& t) {
  return out << "{" << t.id << ", " << t.data << "}";
}

// A text the connection showed, with how it asked for it.
struct ShownText {
  std::string text;
  std::vector<std::string> args;  // type, seconds, event id, size, pointer
};

class MorvathStyleFixture : public EventsFixture, public ::testing::WithParamInterface<Family> {
 protected:
  // Makes the family's handler object and registers its events, as the
  // events gauge does once its connection is open.
  void fly(const Family& family) {
    identify(family.typeCode);
    plane = makePlane();
    connection = openConnection();
    plane->registerEvents(connection);
    simconnect_host::clearCalls();
  }
  void fly() { fly(GetParam()); }

  events::ControlInputs& inputs() { return GetParam().controls(state).inputs; }

  bool control(events::EventId id, std::int32_t data = 0) {
    return plane->onControlEvent(event(id, data), connection);
  }
  bool customKey(events::EventId id) { return plane->onCustomKeyEvent(event(id), connection); }
  bool customAxis(events::EventId id, std::int32_t data) {
    return plane->onCustomAxisEvent(event(id, data), connection);
  }

  static std::vector<Transmitted> transmitted() {
    std::vector<Transmitted> events;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_TransmitClientEvent") continue;
      events.push_back({static_cast<events::EventId>(std::stoul(call.args[1])),
                        static_cast<std::int32_t>(std::stoul(call.args[2]))});
    }
    return events;
  }
  static std::vector<ShownText> texts() {
    std::vector<ShownText> shown;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_Text") continue;
      shown.push_back({std::string(call.bytes.begin(), call.bytes.end()), call.args});
    }
    return shown;
  }
  std::vector<std::uint32_t> keyEventIds() const {
    std::vector<std::uint32_t> ids;
    for (const auto& key : panel.keyEvents()) ids.push_back(key.eventId);
    return ids;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
};

// Equal, or both NaN.
inline bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace events_test
