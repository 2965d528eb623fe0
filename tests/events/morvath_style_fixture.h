// A Morvath-style aircraft on a fresh host: the family's handler object with
// its events registered on an "events" connection, and readers for what it
// sent the host. The tests run over every family that shares the behaviour.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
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
  // The variables its yoke mode switch and navigation light event work
  // (empty for the families without the Morvath-style cockpit).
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

// Other cockpits with the same single manual mixture lever.
inline const Family kPellam{
    "Pellam", 7,
    [](events::ControlState& s) -> events::FlightControls& { return s.pellam.controls; }, "", ""};
inline const Family kSarvik{
    "Sarvik", 8,
    [](events::ControlState& s) -> events::FlightControls& { return s.sarvik.controls; }, "", ""};
inline const Family kOskil{
    "Oskil", 10,
    [](events::ControlState& s) -> events::FlightControls& { return s.oskil.controls; }, "", ""};

// Every family whose mixture events move the one manual lever.
inline std::vector<Family> singleLeverMixtureFamilies() {
  auto families = morvathStyleFamilies();
  families.insert(families.end(), {kPellam, kSarvik, kOskil});
  return families;
}

inline void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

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

// The first entries of a list, or all when it has fewer: what a family
// registers comes first, the base class's follows.
inline std::vector<std::string> firstOf(const std::vector<std::string>& all, std::size_t count) {
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size()))};
}

// Equal, or both NaN.
inline bool sameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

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

  // The calls with which registerEvents maps the family's own host events,
  // and the names it registered, in order; the base class's follow them.
  struct Registration {
    std::vector<std::string> mapped;  // "name id", then "added id maskable"
    std::vector<std::string> names;   // the named variables registered for the family
  };
  Registration registration(const Family& family) {
    identify(family.typeCode);
    plane = makePlane();
    connection = openConnection();
    simconnect_host::clearCalls();
    const std::size_t namesBefore = panel.namedCount();
    EXPECT_TRUE(plane->registerEvents(connection));
    Registration made;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function == "SimConnect_MapClientEventToSimEvent")
        made.mapped.push_back(call.args[1] + " " + call.args[0]);
      if (call.function == "SimConnect_AddClientEventToNotificationGroup" && call.args[0] == "0")
        made.mapped.push_back("added " + call.args[1] + " " + call.args[2]);
    }
    for (std::size_t id = namesBefore + 1; id <= panel.namedCount(); ++id)
      made.names.push_back(panel.nameOf(static_cast<std::uint32_t>(id)));
    return made;
  }

  // Which handler takes an event.
  enum class Slot { kControl, kCustomKey, kCustomAxis };

  // Expects the family to leave the event to the base class: the same result,
  // named variables, key events and transmissions as a plain EventsPlane from
  // the same start.
  void expectLeftToBase(Slot slot, events::EventId id, std::int32_t data = 0) {
    const std::vector<double> start = namedValues();
    const Outcome family = outcomeOf(*plane, slot, id, data);
    for (std::size_t i = 0; i < start.size(); ++i)
      panel.setValue(static_cast<std::uint32_t>(i + 1), start[i]);
    events::EventsPlane base(context());
    const Outcome plain = outcomeOf(base, slot, id, data);
    EXPECT_EQ(family.handled, plain.handled) << "id " << id;
    EXPECT_EQ(family.keys, plain.keys) << "id " << id;
    EXPECT_EQ(family.sent, plain.sent) << "id " << id;
    ASSERT_EQ(family.values.size(), plain.values.size());
    for (std::size_t i = 0; i < family.values.size(); ++i) {
      EXPECT_TRUE(sameValue(family.values[i], plain.values[i]))
          << "id " << id << ": " << panel.nameOf(static_cast<std::uint32_t>(i + 1)) << " "
          << family.values[i] << ", the base gives " << plain.values[i];
    }
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;

 private:
  struct Outcome {
    bool handled = false;
    std::vector<double> values;
    std::vector<std::uint32_t> keys;
    std::vector<Transmitted> sent;
  };

  std::vector<double> namedValues() const {
    std::vector<double> values;
    for (std::uint32_t id = 1; id <= panel.namedCount(); ++id) values.push_back(panel.value(id));
    return values;
  }

  Outcome outcomeOf(events::EventsPlane& handler, Slot slot, events::EventId id,
                    std::int32_t data) {
    simconnect_host::clearCalls();
    const std::size_t keysBefore = panel.keyEvents().size();
    const auto received = event(id, data);
    Outcome outcome;
    switch (slot) {
      case Slot::kControl: outcome.handled = handler.onControlEvent(received, connection); break;
      case Slot::kCustomKey:
        outcome.handled = handler.onCustomKeyEvent(received, connection);
        break;
      case Slot::kCustomAxis:
        outcome.handled = handler.onCustomAxisEvent(received, connection);
        break;
    }
    outcome.values = namedValues();
    const auto keys = keyEventIds();
    outcome.keys.assign(keys.begin() + static_cast<std::ptrdiff_t>(keysBefore), keys.end());
    outcome.sent = transmitted();
    return outcome;
  }
};

}  // namespace events_test
