// The custom shortcuts that every family shares.

#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// Host key events without a client mapping.
constexpr std::uint32_t kMagnetoIncrease = 66127;
constexpr std::uint32_t kMagnetoDecrease = 65634;

// The aileron trim switch: 2 trims left, 0 right, 1 is off.
constexpr double kTrimSwitchLeft = 2;
// Off is the position that either trim key's release restores.
constexpr double kTrimSwitchOff = 1;
constexpr double kTrimSwitchRight = 0;

// "SystemCondSelectFSX" code that tells the script the headphones changed.
constexpr double kHeadphonesCondition = 57;

// Any value that truncates to 0 counts as off, so 0.7 becomes 1 and 1.2 becomes 0.
void toggle(const NamedVariable& variable) { variable.set(toggled(variable.get())); }

// A lever that is either fully open or shut.
void flip(const NamedVariable& variable) { variable.set(variable.get() == 0 ? 100 : 0); }

// Steps up by one through atMost with the given top. The selectors and the primer pass 2 as the
// top.
void increase(const NamedVariable& variable, double top) {
  variable.set(atMost(variable.get() + 1, top));
}
void decrease(const NamedVariable& variable) { variable.set(atLeast(variable.get() - 1, 0)); }

// The magnetos go up a step only while one of them is still off.
void increaseMagnetos() {
  // Index 1 selects engine 1, and a reading of exactly 0 means that magneto is off. The step is
  // sent while either magneto reads 0.
  if (readSimVar("RECIP ENG LEFT MAGNETO", "bool", 1) == 0 ||
      readSimVar("RECIP ENG RIGHT MAGNETO", "bool", 1) == 0) {
    keyEvent(kMagnetoIncrease, 0);
  }
}

}  // namespace

// Each shortcut id changes named variables, sends a host key event, or sets a held flag in the
// module-wide state, where the trim keys' flags tell the update to move the trim. The variable
// references used by several cases are looked up once, before the switch.
bool EventsPlane::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) {
  CommonVariables& vars = variables();
  ControlState& held = state();
  const NamedVariable& gear = named(vars, "LandingGearLeverPos");
  const NamedVariable& flaps = named(vars, "LandFlapsPos");
  const NamedVariable& trimSwitch = named(vars, "AileronTrim3waySwitch");
  switch (event.uEventID) {
    case customKey("Primer"): increase(named(vars, "PrimerState"), 2); return true;
    case customKey("Reflector_Gunsight"): toggle(named(vars, "GunSightSwitchOn")); return true;
    case customKey("Sunglass"): toggle(named(vars, "Sunglass")); return true;
    case customKey("Landing_Light_Switch"): toggle(named(vars, "LandingLightSwitch")); return true;
    case customKey("Cockpit_Ventilation"):
      flip(named(vars, "CabinVent"));
      flip(named(vars, "CabinVentLever"));
      return true;
    case customKey("Magneto_Inc."): increaseMagnetos(); return true;
    case customKey("Magneto_Dec."): keyEvent(kMagnetoDecrease, 0); return true;
    // A press sets the three-way switch and its own held flag.
    case customKey("Trim_Left"):
      trimSwitch.set(kTrimSwitchLeft);
      held.aileronTrimLeftHeld = true;
      return true;
    case customKey("Trim_Right"):
      trimSwitch.set(kTrimSwitchRight);
      held.aileronTrimRightHeld = true;
      return true;
    // Either release turns the switch off and clears both flags, so releasing one key also ends a
    // held opposite key.
    case customKeyRelease("Trim_Left"):
    case customKeyRelease("Trim_Right"):
      trimSwitch.set(kTrimSwitchOff);
      held.aileronTrimLeftHeld = false;
      held.aileronTrimRightHeld = false;
      return true;
    case customKey("Oil_Dilution"): toggle(named(vars, "Eng1_OilDilute")); return true;
    case customKey("Gear_Down"): increase(gear, 2); return true;
    // Neutral jumps straight to the middle position 1, while the up and down keys step one
    // position at a time.
    case customKey("Gear_Neutral"): gear.set(1); return true;
    case customKey("Gear_Up"): decrease(gear); return true;
    case customKey("Flaps_Up"): decrease(flaps); return true;
    case customKey("Flaps_Neutral"): flaps.set(1); return true;
    case customKey("Flaps_Down"): increase(flaps, 2); return true;
    case customKey("Carb_Heat"): toggle(named(vars, "Eng1_CarbHeatSwitch")); return true;
    // The condition code and value are written after the toggle, so they carry the new state: an
    // off 0 is sent as 1.
    case customKey("Headphones"): {
      const NamedVariable& headphones = named(vars, "Headphones");
      toggle(headphones);
      named(vars, "SystemCondSelectFSX").set(kHeadphonesCondition);
      named(vars, "SystemCondValueFSX").set(truncateToInt32(headphones.get()));
      return true;
    }
    case customKey("Oxygen_Mask"): toggle(named(vars, "OxyMaskOn")); return true;
    // "Yoke_Trim_Up" shares these ids with "Trim_Up", "Yoke_Trim_Down" with "Trim_Down".
    case customKey("Trim_Up"): held.elevatorTrimUpHeld = true; return true;
    // Press and release only set or clear the held flags; the trim itself is moved while a flag
    // stays set.
    case customKeyRelease("Trim_Up"): held.elevatorTrimUpHeld = false; return true;
    case customKey("Trim_Down"): held.elevatorTrimDownHeld = true; return true;
    case customKeyRelease("Trim_Down"): held.elevatorTrimDownHeld = false; return true;
    // Shortcut ids not handled here return false.
    default: return false;
  }
}

}  // namespace events
