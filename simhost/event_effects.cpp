/*
 * Applies the effect of a control event to the PanelHost's simulation variables. A table maps each
 * setting event to the one variable slot it writes with the event's data. Two further events, the
 * ADF swap and gyro drift, read some variables and write others. carriesOutEvent and
 * eventsUseSimVar answer from the same names whether an event has an effect and whether a variable
 * takes part in any, with names compared without regard to case.
 */
#include "simhost/event_effects.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <string_view>

namespace simhost {

namespace {

// A variable as PanelHost reads and writes it: its name, its units and the index passed with them.
struct VariableSlot {
  std::string_view variable;
  std::string_view units;
  std::int32_t index;
};

struct SettingEvent {
  std::string_view name;
  VariableSlot slot;
};

// The event data is the new value in the variable's own units.
constexpr std::array kSettingEvents = {
    SettingEvent{"COM_RADIO_SET", {"COM ACTIVE FREQUENCY", "Frequency BCD16", 1}},
    SettingEvent{"COM_STBY_RADIO_SET", {"COM STANDBY FREQUENCY", "Frequency BCD16", 1}},
    SettingEvent{"COM2_RADIO_SET", {"COM ACTIVE FREQUENCY", "Frequency BCD16", 2}},
    SettingEvent{"COM2_STBY_RADIO_SET", {"COM STANDBY FREQUENCY", "Frequency BCD16", 2}},
    SettingEvent{"NAV1_RADIO_SET", {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 1}},
    SettingEvent{"NAV1_STBY_SET", {"NAV STANDBY FREQUENCY", "Frequency BCD16", 1}},
    SettingEvent{"NAV2_RADIO_SET", {"NAV ACTIVE FREQUENCY", "Frequency BCD16", 2}},
    SettingEvent{"NAV2_STBY_SET", {"NAV STANDBY FREQUENCY", "Frequency BCD16", 2}},
    SettingEvent{"ADF_COMPLETE_SET", {"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 1}},
    SettingEvent{"XPNDR_SET", {"TRANSPONDER CODE", "BCD16", 1}},
    SettingEvent{"VOR1_SET", {"NAV OBS", "degrees", 1}},
    SettingEvent{"VOR2_SET", {"NAV OBS", "degrees", 2}},
    SettingEvent{"ADF_CARD_SET", {"ADF CARD", "degrees", 0}},
    SettingEvent{"HEADING_BUG_SET", {"AUTOPILOT HEADING LOCK DIR", "degrees", 0}},
};

constexpr VariableSlot kAdf1Active{"ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 1};
constexpr VariableSlot kAdf1Standby{"ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 1};
constexpr VariableSlot kMagneticHeading{"PLANE HEADING DEGREES MAGNETIC", "degrees", 0};
constexpr VariableSlot kGyroHeading{"PLANE HEADING DEGREES GYRO", "degrees", 0};
constexpr std::string_view kAdfSwap = "ADF1_RADIO_SWAP";
constexpr std::string_view kGyroDriftSet = "GYRO_DRIFT_SET";
constexpr double kFullTurn = 360;

// Equal only when the lengths match and every byte pair matches after toupper, so "xpndr_set"
// finds "XPNDR_SET".
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) ==
           std::toupper(static_cast<unsigned char>(y));
  });
}

// Passes std::string copies of the slot's views on every call.
double get(const PanelHost& panel, const VariableSlot& slot) {
  return panel.simVar(std::string(slot.variable), std::string(slot.units), slot.index);
}

void set(PanelHost& panel, const VariableSlot& slot, double value) {
  panel.setSimVar(std::string(slot.variable), std::string(slot.units), slot.index, value);
}

}  // namespace

void carryOutEvent(PanelHost& panel, const std::string& eventName, std::uint32_t data) {
  // Event data travels as 32 bits; the values these events carry are signed.
  const double value = std::bit_cast<std::int32_t>(data);
  for (const SettingEvent& event : kSettingEvents) {
    // The first setting event whose name matches sets its slot and ends the call, so the swap and
    // drift branches run only for other names.
    if (sameName(eventName, event.name)) return set(panel, event.slot, value);
  }
  if (sameName(eventName, kAdfSwap)) {
    // Reads the active frequency before overwriting it, so the two values trade places.
    const double active = get(panel, kAdf1Active);
    set(panel, kAdf1Active, get(panel, kAdf1Standby));
    set(panel, kAdf1Standby, active);
  } else if (sameName(eventName, kGyroDriftSet)) {
    // The heading indicator shows the magnetic heading off by the drift.
    double gyro = get(panel, kMagneticHeading) + value;
    // A sum at or above 360 loses one full turn: magnetic 350 with drift 20 gives 370, stored as
    // 10.
    if (gyro >= kFullTurn) gyro -= kFullTurn;
    set(panel, kGyroHeading, gyro);
  }
}

// Accepts exactly the names carryOutEvent acts on, so the two must change together.
bool carriesOutEvent(std::string_view eventName) {
  return sameName(eventName, kAdfSwap) || sameName(eventName, kGyroDriftSet) ||
         std::ranges::any_of(kSettingEvents, [&](const SettingEvent& event) {
           return sameName(eventName, event.name);
         });
}

// Compares only the variable's name, not its units or index, against every slot the events read or
// write.
bool eventsUseSimVar(std::string_view variable) {
  const VariableSlot others[] = {kAdf1Active, kAdf1Standby, kMagneticHeading, kGyroHeading};
  auto named = [&](const VariableSlot& slot) { return sameName(variable, slot.variable); };
  return std::ranges::any_of(others, named) ||
         std::ranges::any_of(kSettingEvents,
                             [&](const SettingEvent& event) { return named(event.slot); });
}

}  // namespace simhost
