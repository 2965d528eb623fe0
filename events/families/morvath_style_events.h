// The host events that the Morvath-style cockpits map for themselves, in the
// order they map them, ahead of the common map. The client ids are the host's
// own event numbers.
#pragma once

#include <array>
#include <string_view>

#include "events/input/event_ids.h"

namespace events {

struct CockpitEventRow {
  std::string_view name;
  EventId id;
  bool maskable;  // false: the host carries the event out as well
};

inline constexpr std::array<CockpitEventRow, 22> kMorvathStyleEvents{{
    {"MAGNETO1_SET", 66400, false},        {"MAGNETO_SET", 66399, false},
    {"MAGNETO_START", 66027, false},       {"MAGNETO1_START", 65931, false},
    {"FUEL_SELECTOR_LEFT", 65957, false},  {"FUEL_SELECTOR_RIGHT", 65958, false},
    {"FUEL_SELECTOR_ALL", 65956, false},   {"TOGGLE_NAV_LIGHTS", 66379, true},
    {"TOGGLE_BEACON_LIGHTS", 66239, true}, {"STROBES_TOGGLE", 65560, true},
    {"STROBES_ON", 66052, true},           {"STROBES_OFF", 66053, true},
    {"STROBES_SET", 66054, true},          {"LANDING_LIGHTS_TOGGLE", 65751, true},
    {"LANDING_LIGHTS_ON", 66059, true},    {"LANDING_LIGHTS_OFF", 66060, true},
    {"LANDING_LIGHTS_SET", 66061, true},   {"PITOT_HEAT_TOGGLE", 65858, true},
    {"PITOT_HEAT_ON", 66072, true},        {"PITOT_HEAT_OFF", 66073, true},
    {"PITOT_HEAT_SET", 66074, true},       {"PANEL_LIGHTS_TOGGLE", 65750, true},
}};

// The client id of one of these events, by name; a name not listed does not
// compile.
consteval EventId cockpitEvent(std::string_view name) {
  for (const auto& row : kMorvathStyleEvents) {
    if (row.name == name) return row.id;
  }
  throw "not an event of the Morvath-style cockpit";
}

}  // namespace events
