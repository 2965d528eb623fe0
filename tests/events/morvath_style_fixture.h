// A Morvath-style aircraft, and the families that share its behaviour, for
// the tests that run over each of them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "events/plane/control_state.h"
#include "tests/events/plane_fixture.h"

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

class MorvathStyleFixture : public PlaneFixture, public ::testing::WithParamInterface<Family> {
 protected:
  using PlaneFixture::fly;
  void fly(const Family& family) { fly(family.typeCode); }
  void fly() { fly(GetParam()); }

  events::ControlInputs& inputs() { return GetParam().controls(state).inputs; }

  static std::vector<ShownText> texts() {
    std::vector<ShownText> shown;
    for (const auto& call : callsOf("SimConnect_Text"))
      shown.push_back({std::string(call.bytes.begin(), call.bytes.end()), call.args});
    return shown;
  }

  // The host events the family mapped, in order, as "name id", each followed
  // by "added id maskable" when it joined group 0; the base class's follow.
  std::vector<std::string> mappedEvents() const {
    std::vector<std::string> mapped;
    for (const auto& call : registration) {
      if (call.function == "SimConnect_MapClientEventToSimEvent")
        mapped.push_back(call.args[1] + " " + call.args[0]);
      if (call.function == "SimConnect_AddClientEventToNotificationGroup" && call.args[0] == "0")
        mapped.push_back("added " + call.args[1] + " " + call.args[2]);
    }
    return mapped;
  }
};

}  // namespace events_test
