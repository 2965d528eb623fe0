/*
 * Holds the host's table of control events, each a name and, where known, an event number, and
 * looks events up by name without regard to ASCII case or by number. Three checks run while
 * compiling: no name is listed twice, no number is given twice, and every entry has a name and
 * either no number or one at or above kFirstKeyEventNumber. An entry that breaks any of them stops
 * the build. Both lookups scan the table in order and return a pointer into it, or null.
 */
#include "simhost/host_events.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/simconnect/text_match.h"

namespace simhost {
namespace {

// Written in place of a number for entries that have none here. Such entries are found only by
// name, give no key to the number check, pass the key-event check and never match in
// hostEventNumbered.
constexpr std::optional<std::uint32_t> kNumberNotGiven = std::nullopt;

// The array's size follows its entries, and keysAreUnique sizes its scratch array from it, so
// entries can be added or removed anywhere. Order matters only in that the lookups return the
// first match, and the checks below keep any match unique. Every event that carryOutEvent in
// event_effects.cpp acts on is listed under the radio heading with a number, and the lookups by
// name and number reach it.
constexpr std::array kHostEvents = {
    // Flight controls and trims.
    HostEvent{"AILERONS_LEFT", 65611},
    HostEvent{"AILERONS_RIGHT", 65613},
    HostEvent{"CENTER_AILER_RUDDER", 65612},
    HostEvent{"ELEV_DOWN", 65608},
    HostEvent{"ELEV_UP", 65616},
    HostEvent{"RUDDER_LEFT", 65688},
    HostEvent{"RUDDER_CENTER", 65689},
    HostEvent{"RUDDER_RIGHT", 65690},
    HostEvent{"AXIS_ELEV_TRIM_SET", 65766},
    // Brakes.
    HostEvent{"BRAKES", 65588},
    HostEvent{"BRAKES_LEFT", 65720},
    HostEvent{"BRAKES_RIGHT", 65721},
    HostEvent{"PARKING_BRAKES", 65752},
    HostEvent{"AXIS_LEFT_BRAKE_SET", 66387},
    HostEvent{"AXIS_RIGHT_BRAKE_SET", 66388},
    // Flaps and spoilers.
    HostEvent{"FLAPS_UP", 65595},
    HostEvent{"FLAPS_1", 65597},
    HostEvent{"FLAPS_2", 65599},
    HostEvent{"FLAPS_3", 65601},
    HostEvent{"FLAPS_DOWN", 65603},
    HostEvent{"FLAPS_SET", 65698},
    HostEvent{"FLAPS_INCR", 65758},
    HostEvent{"FLAPS_DECR", 65759},
    HostEvent{"AXIS_FLAPS_SET", 66534},
    HostEvent{"SPOILERS_TOGGLE", 65589},
    HostEvent{"SPOILERS_SET", 65786},
    HostEvent{"SPOILERS_ON", 66064},
    HostEvent{"SPOILERS_OFF", 66065},
    HostEvent{"AXIS_SPOILER_SET", 66382},
    // Gear.
    HostEvent{"GEAR_TOGGLE", 65570},
    HostEvent{"GEAR_PUMP", 65852},
    HostEvent{"GEAR_UP", 66079},
    HostEvent{"GEAR_DOWN", 66080},
    // Cowl flaps.
    HostEvent{"KEY_COWLFLAP1_SET", 66162},
    HostEvent{"INC_COWL_FLAPS", 66243},
    HostEvent{"DEC_COWL_FLAPS", 66244},
    HostEvent{"INC_COWL_FLAPS1", 66329},
    HostEvent{"DEC_COWL_FLAPS1", 66330},
    HostEvent{"INC_COWL_FLAPS2", 66331},
    HostEvent{"DEC_COWL_FLAPS2", 66332},
    HostEvent{"INC_COWL_FLAPS3", 66333},
    HostEvent{"DEC_COWL_FLAPS3", 66334},
    HostEvent{"INC_COWL_FLAPS4", 66335},
    HostEvent{"DEC_COWL_FLAPS4", 66336},
    // Engines: anti-ice, primer, magnetos, start, power.
    HostEvent{"ANTI_ICE_TOGGLE", 65571},
    HostEvent{"ANTI_ICE_ON", 66029},
    HostEvent{"ANTI_ICE_OFF", 66030},
    HostEvent{"ANTI_ICE_SET", 66031},
    HostEvent{"ANTI_ICE_TOGGLE_ENG1", 66484},
    HostEvent{"ANTI_ICE_TOGGLE_ENG2", 66485},
    HostEvent{"ANTI_ICE_TOGGLE_ENG3", 66486},
    HostEvent{"ANTI_ICE_TOGGLE_ENG4", 66487},
    HostEvent{"ANTI_ICE_SET_ENG1", 66488},
    HostEvent{"ANTI_ICE_SET_ENG2", 66489},
    HostEvent{"ANTI_ICE_SET_ENG3", 66490},
    HostEvent{"ANTI_ICE_SET_ENG4", 66491},
    HostEvent{"ENGINE_PRIMER", 66238},
    HostEvent{"TOGGLE_PRIMER", 66344},
    HostEvent{"TOGGLE_PRIMER1", 66345},
    HostEvent{"TOGGLE_PRIMER2", 66346},
    HostEvent{"TOGGLE_PRIMER3", 66347},
    HostEvent{"TOGGLE_PRIMER4", 66348},
    HostEvent{"MAGNETO1_START", 65931},
    HostEvent{"MAGNETO2_START", 65937},
    HostEvent{"MAGNETO_START", 66027},
    HostEvent{"MAGNETO_SET", 66399},
    HostEvent{"MAGNETO1_SET", 66400},
    HostEvent{"ENGINE_AUTO_START", 66224},
    HostEvent{"AUTO_THROTTLE_TO_GA", 65861},
    HostEvent{"WAR_EMERGENCY_POWER", 66202},
    HostEvent{"ANTIDETONATION_TANK_VALVE_TOGGLE", 66871},
    // Fuel and drop tanks.
    HostEvent{"FUEL_SELECTOR_ALL", 65956},
    HostEvent{"FUEL_SELECTOR_LEFT", 65957},
    HostEvent{"FUEL_SELECTOR_RIGHT", 65958},
    HostEvent{"RELEASE_DROP_TANK_ALL", 66392},
    HostEvent{"RELEASE_DROP_TANK_1", 66393},
    HostEvent{"RELEASE_DROP_TANK_2", 66394},
    // Electrical.
    HostEvent{"TOGGLE_MASTER_BATTERY", 66241},
    HostEvent{"TOGGLE_MASTER_ALTERNATOR", 66242},
    HostEvent{"TOGGLE_AVIONICS_MASTER", 66293},
    HostEvent{"TOGGLE_MASTER_BATTERY_ALTERNATOR", 66374},
    // Lights and pitot heat.
    HostEvent{"STROBES_TOGGLE", 65560},
    HostEvent{"STROBES_ON", 66052},
    HostEvent{"STROBES_OFF", 66053},
    HostEvent{"STROBES_SET", 66054},
    HostEvent{"PANEL_LIGHTS_TOGGLE", 65750},
    HostEvent{"LANDING_LIGHTS_TOGGLE", 65751},
    HostEvent{"LANDING_LIGHTS_ON", 66059},
    HostEvent{"LANDING_LIGHTS_OFF", 66060},
    HostEvent{"LANDING_LIGHTS_SET", 66061},
    HostEvent{"TOGGLE_BEACON_LIGHTS", 66239},
    HostEvent{"TOGGLE_NAV_LIGHTS", 66379},
    HostEvent{"PITOT_HEAT_TOGGLE", 65858},
    HostEvent{"PITOT_HEAT_ON", 66072},
    HostEvent{"PITOT_HEAT_OFF", 66073},
    HostEvent{"PITOT_HEAT_SET", 66074},
    // Views.
    HostEvent{"NEXT_VIEW", 65827},
    HostEvent{"PREV_VIEW", 65828},
    HostEvent{"NEXT_SUB_VIEW", 66153},
    HostEvent{"PREV_SUB_VIEW", 66154},
    // Radios, transponder, courses and heading.
    HostEvent{"COM_RADIO_SET", 65707},
    HostEvent{"NAV1_RADIO_SET", 65708},
    HostEvent{"NAV2_RADIO_SET", 65709},
    HostEvent{"XPNDR_SET", 65715},
    HostEvent{"VOR1_SET", 65716},
    HostEvent{"VOR2_SET", 65717},
    HostEvent{"ADF_CARD_SET", 66039},
    HostEvent{"HEADING_BUG_SET", 66042},
    HostEvent{"GYRO_DRIFT_SET", 66046},
    HostEvent{"COM_STBY_RADIO_SET", 66371},
    HostEvent{"COM2_RADIO_SET", 66442},
    HostEvent{"COM2_STBY_RADIO_SET", 66443},
    HostEvent{"NAV1_STBY_SET", 66447},
    HostEvent{"NAV2_STBY_SET", 66451},
    HostEvent{"ADF_COMPLETE_SET", 66479},
    HostEvent{"ADF1_RADIO_SWAP", 66741},
    // Freeze.
    HostEvent{"FREEZE_LATITUDE_LONGITUDE_SET", 66832},
    HostEvent{"FREEZE_ALTITUDE_SET", 66834},
    HostEvent{"FREEZE_ATTITUDE_SET", 66835},
    // Events the host knows by name, whose numbers are not known here: a
    // client maps them to client ids of its own.
    // Mixture levers, all engines and engines 1 and 2.
    HostEvent{"AXIS_MIXTURE_SET", kNumberNotGiven},
    HostEvent{"MIXTURE_SET", kNumberNotGiven},
    HostEvent{"MIXTURE_RICH", kNumberNotGiven},
    HostEvent{"MIXTURE_LEAN", kNumberNotGiven},
    HostEvent{"MIXTURE_INCR", kNumberNotGiven},
    HostEvent{"MIXTURE_INCR_SMALL", kNumberNotGiven},
    HostEvent{"MIXTURE_DECR", kNumberNotGiven},
    HostEvent{"MIXTURE_DECR_SMALL", kNumberNotGiven},
    HostEvent{"AXIS_MIXTURE1_SET", kNumberNotGiven},
    HostEvent{"MIXTURE1_SET", kNumberNotGiven},
    HostEvent{"MIXTURE1_RICH", kNumberNotGiven},
    HostEvent{"MIXTURE1_LEAN", kNumberNotGiven},
    HostEvent{"MIXTURE1_INCR", kNumberNotGiven},
    HostEvent{"MIXTURE1_INCR_SMALL", kNumberNotGiven},
    HostEvent{"MIXTURE1_DECR", kNumberNotGiven},
    HostEvent{"MIXTURE1_DECR_SMALL", kNumberNotGiven},
    HostEvent{"AXIS_MIXTURE2_SET", kNumberNotGiven},
    HostEvent{"MIXTURE2_SET", kNumberNotGiven},
    HostEvent{"MIXTURE2_RICH", kNumberNotGiven},
    HostEvent{"MIXTURE2_LEAN", kNumberNotGiven},
    HostEvent{"MIXTURE2_INCR", kNumberNotGiven},
    HostEvent{"MIXTURE2_INCR_SMALL", kNumberNotGiven},
    HostEvent{"MIXTURE2_DECR", kNumberNotGiven},
    HostEvent{"MIXTURE2_DECR_SMALL", kNumberNotGiven},
    // Propeller levers, all engines and engines 1 to 4.
    HostEvent{"PROP_PITCH_LO", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_LO", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_LO", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_LO", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_LO", kNumberNotGiven},
    HostEvent{"PROP_PITCH_HI", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_HI", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_HI", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_HI", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_HI", kNumberNotGiven},
    HostEvent{"PROP_PITCH_INCR", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_INCR", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_INCR", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_INCR", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_INCR", kNumberNotGiven},
    HostEvent{"PROP_PITCH_INCR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_INCR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_INCR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_INCR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_INCR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH_DECR", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_DECR", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_DECR", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_DECR", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_DECR", kNumberNotGiven},
    HostEvent{"PROP_PITCH_DECR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_DECR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_DECR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_DECR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_DECR_SMALL", kNumberNotGiven},
    HostEvent{"PROP_PITCH_SET", kNumberNotGiven},
    HostEvent{"PROP_PITCH1_SET", kNumberNotGiven},
    HostEvent{"PROP_PITCH2_SET", kNumberNotGiven},
    HostEvent{"PROP_PITCH3_SET", kNumberNotGiven},
    HostEvent{"PROP_PITCH4_SET", kNumberNotGiven},
    HostEvent{"AXIS_PROPELLER_SET", kNumberNotGiven},
    HostEvent{"AXIS_PROPELLER1_SET", kNumberNotGiven},
    HostEvent{"AXIS_PROPELLER2_SET", kNumberNotGiven},
    HostEvent{"AXIS_PROPELLER3_SET", kNumberNotGiven},
    HostEvent{"AXIS_PROPELLER4_SET", kNumberNotGiven},
    // Throttle levers, all engines and engines 1 to 4.
    HostEvent{"THROTTLE_FULL", kNumberNotGiven},
    HostEvent{"THROTTLE1_FULL", kNumberNotGiven},
    HostEvent{"THROTTLE2_FULL", kNumberNotGiven},
    HostEvent{"THROTTLE3_FULL", kNumberNotGiven},
    HostEvent{"THROTTLE4_FULL", kNumberNotGiven},
    HostEvent{"THROTTLE_INCR", kNumberNotGiven},
    HostEvent{"THROTTLE1_INCR", kNumberNotGiven},
    HostEvent{"THROTTLE2_INCR", kNumberNotGiven},
    HostEvent{"THROTTLE3_INCR", kNumberNotGiven},
    HostEvent{"THROTTLE4_INCR", kNumberNotGiven},
    HostEvent{"THROTTLE_INCR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE1_INCR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE2_INCR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE3_INCR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE4_INCR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE_DECR", kNumberNotGiven},
    HostEvent{"THROTTLE1_DECR", kNumberNotGiven},
    HostEvent{"THROTTLE2_DECR", kNumberNotGiven},
    HostEvent{"THROTTLE3_DECR", kNumberNotGiven},
    HostEvent{"THROTTLE4_DECR", kNumberNotGiven},
    HostEvent{"THROTTLE_DECR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE1_DECR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE2_DECR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE3_DECR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE4_DECR_SMALL", kNumberNotGiven},
    HostEvent{"THROTTLE_CUT", kNumberNotGiven},
    HostEvent{"THROTTLE1_CUT", kNumberNotGiven},
    HostEvent{"THROTTLE2_CUT", kNumberNotGiven},
    HostEvent{"THROTTLE3_CUT", kNumberNotGiven},
    HostEvent{"THROTTLE4_CUT", kNumberNotGiven},
    HostEvent{"THROTTLE_SET", kNumberNotGiven},
    HostEvent{"THROTTLE1_SET", kNumberNotGiven},
    HostEvent{"THROTTLE2_SET", kNumberNotGiven},
    HostEvent{"THROTTLE3_SET", kNumberNotGiven},
    HostEvent{"THROTTLE4_SET", kNumberNotGiven},
    HostEvent{"AXIS_THROTTLE_SET", kNumberNotGiven},
    HostEvent{"AXIS_THROTTLE1_SET", kNumberNotGiven},
    HostEvent{"AXIS_THROTTLE2_SET", kNumberNotGiven},
    HostEvent{"AXIS_THROTTLE3_SET", kNumberNotGiven},
    HostEvent{"AXIS_THROTTLE4_SET", kNumberNotGiven},
    HostEvent{"INCREASE_THROTTLE", kNumberNotGiven},
    HostEvent{"DECREASE_THROTTLE", kNumberNotGiven},
    HostEvent{"THROTTLE_10", kNumberNotGiven},
    HostEvent{"THROTTLE_20", kNumberNotGiven},
    HostEvent{"THROTTLE_30", kNumberNotGiven},
    HostEvent{"THROTTLE_40", kNumberNotGiven},
    HostEvent{"THROTTLE_50", kNumberNotGiven},
    HostEvent{"THROTTLE_60", kNumberNotGiven},
    HostEvent{"THROTTLE_70", kNumberNotGiven},
    HostEvent{"THROTTLE_80", kNumberNotGiven},
    HostEvent{"THROTTLE_90", kNumberNotGiven},
    // Flight axes, trim keys and voice capture.
    HostEvent{"AXIS_RUDDER_SET", kNumberNotGiven},
    HostEvent{"AXIS_ELEVATOR_SET", kNumberNotGiven},
    HostEvent{"AXIS_AILERONS_SET", kNumberNotGiven},
    HostEvent{"ELEV_TRIM_DN", kNumberNotGiven},
    HostEvent{"ELEV_TRIM_UP", kNumberNotGiven},
    HostEvent{"MP_VOICE_CAPTURE_START", kNumberNotGiven},
    HostEvent{"MP_VOICE_CAPTURE_STOP", kNumberNotGiven},
};

// Equal when both views have the same length and each pair of bytes matches once folded by
// asciiLower, so "gear_up" finds "GEAR_UP" and "GEAR_U" finds nothing.
constexpr bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return simconnect_standin::asciiLower(x) == simconnect_standin::asciiLower(y);
  });
}

// Each check sorts once and compares neighbours: a compiler's constant
// evaluation has a step limit that comparing every pair of names reaches.
// Names are compared by a 64-bit hash of their folded spelling.
constexpr std::uint64_t foldedNameHash(std::string_view name) {
  // Starts from a fixed 64-bit value. The arithmetic is unsigned, so each multiply wraps modulo
  // 2^64 and no overflow can stop constant evaluation.
  std::uint64_t hash = 14695981039346656037u;
  // Each byte is folded before it is mixed in, then multiplied by a fixed value, so names
  // differing only in case hash alike and a case-only duplicate is caught as a duplicate. Two
  // different names that happened to share a hash would also be reported as listed twice.
  for (char c : name)
    hash = (hash ^ static_cast<unsigned char>(simconnect_standin::asciiLower(c))) * 1099511628211u;
  return hash;
}

// Takes a callable that maps an entry to an optional 64-bit key. Entries whose key is empty are
// left out, so events without a number never clash with one another.
template <typename Key>
constexpr bool keysAreUnique(Key key) {
  // Sized for every entry and zero-filled, so constant evaluation reads no uninitialized element.
  // Only the first `count` slots are sorted and searched, so the zeros past them are never
  // compared.
  std::array<std::uint64_t, kHostEvents.size()> keys{};
  // The number of keys gathered: the table size for names, fewer for numbers when some entries
  // have none.
  std::size_t count = 0;
  for (const HostEvent& event : kHostEvents) {
    if (const auto k = key(event)) keys[count++] = *k;
  }
  // Sorting brings equal keys next to each other. Keys 66079, 65570, 66079 sort to 65570, 66079,
  // 66079, whose last two are neighbours, so one pass over neighbours finds what comparing every
  // pair would.
  std::sort(keys.begin(), keys.begin() + count);
  // The keys are unique when no two neighbours are equal, that is, when adjacent_find reaches the
  // end of the gathered keys. With zero keys or one key this holds at once.
  return std::adjacent_find(keys.begin(), keys.begin() + count) == keys.begin() + count;
}

// Every entry has a name, so every entry gives a key here, and the count equals the table size.
constexpr bool namesAreUnique() {
  return keysAreUnique(
      [](const HostEvent& event) { return std::optional(foldedNameHash(event.name)); });
}

// The entry's optional 32-bit number widens to the 64-bit key. An entry marked kNumberNotGiven
// gives an empty optional and is skipped.
constexpr bool numbersAreUnique() {
  return keysAreUnique(
      [](const HostEvent& event) -> std::optional<std::uint64_t> { return event.number; });
}

constexpr bool numbersAreKeyEvents() {
  // value_or lets an entry without a number pass by comparing kFirstKeyEventNumber with itself.
  // The name check runs first and needs no number.
  return std::ranges::all_of(kHostEvents, [](const HostEvent& event) {
    return !event.name.empty() &&
           event.number.value_or(kFirstKeyEventNumber) >= kFirstKeyEventNumber;
  });
}

// Evaluated while compiling: an entry whose name matches an existing one in any letter case stops
// the build with this message.
static_assert(namesAreUnique(), "a host event is listed twice");
// A number given to two entries stops the build. Entries without numbers are exempt, however many
// there are.
static_assert(numbersAreUnique(), "two host events have one number");
// An empty name, or a number below kFirstKeyEventNumber, stops the build.
static_assert(numbersAreKeyEvents(), "a host event without a name, or below the key events");

}  // namespace

// Scans in table order for the first entry whose name matches without regard to case, and gives
// null when none does. Names are checked unique, so at most one entry can match. The pointer is
// into the constant table, so it stays valid for the whole run and is never freed.
const HostEvent* findHostEvent(std::string_view name) {
  const auto found = std::ranges::find_if(
      kHostEvents, [&](const HostEvent& event) { return sameName(event.name, name); });
  // Comparing with end before dereferencing keeps a miss from reading past the table.
  return found == kHostEvents.end() ? nullptr : &*found;
}

// Finds the entry carrying exactly this number and gives null when none does. Numbers are checked
// unique, so the first match is the only one.
const HostEvent* hostEventNumbered(std::uint32_t number) {
  // An empty optional never equals a plain number, so entries marked kNumberNotGiven never match,
  // not even for number 0.
  const auto found = std::ranges::find_if(
      kHostEvents, [&](const HostEvent& event) { return event.number == number; });
  return found == kHostEvents.end() ? nullptr : &*found;
}

}  // namespace simhost
