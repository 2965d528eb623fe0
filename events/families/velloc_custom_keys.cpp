// The Velloc's cockpit as custom keys.
#include <array>
#include <cstdlib>

#include "events/families/events_velloc.h"
#include "events/plane/control_terms.h"
#include "events/plane/key_actions.h"

namespace events {
namespace {

// How far a radio tuner knob counts either way.
constexpr double kKnobRange = 1e11;

// The custom keys that applyKeyActions takes, each an id, an effect, a named variable and, for
// most effects, a value. Press and release are separate ids, so a momentary switch such as the
// starter, the primer or a transfer switch is set by the press and set back by the release.
// Oil_Cooler_Auto and Radiator_Auto are listed twice, once for the switch and once for its guard,
// both set to 0. Opening or closing a cooler leaves its guard as it was, and releasing that key
// puts the switch on 1, held.
constexpr KeyAction kKeys[] = {
    // Engine and fuel.
    {customKey("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitch", 1},
    {customKeyRelease("Engine_Starter"), KeyEffect::Set, "Eng1_StarterSwitch", 0},
    {customKey("Primer_Switch"), KeyEffect::Set, "Eng1_PrimerSwitch", 1},
    {customKeyRelease("Primer_Switch"), KeyEffect::Set, "Eng1_PrimerSwitch", 0},
    {customKey("Carb_Heat"), KeyEffect::SwitchTo100, "Eng1_CarbHeatSwitch"},
    {customKey("Carb_Air"), KeyEffect::SwitchTo100, "Eng1_CarbAirSwitch"},
    {customKey("Fuel_Cut-Off"), KeyEffect::Toggle, "Eng1_FuelCutOffSwitch"},
    // Coolers: 0 automatic, 1 held, 2 opening, 3 closing.
    {customKey("Oil_Cooler_Auto"), KeyEffect::Set, "Eng1_OilCoolerSwitch", 0},
    {customKey("Oil_Cooler_Auto"), KeyEffect::Set, "Eng1_OilCoolerGuard", 0},
    {customKey("Oil_Cooler_Open"), KeyEffect::Set, "Eng1_OilCoolerSwitch", 2},
    {customKey("Oil_Cooler_Close"), KeyEffect::Set, "Eng1_OilCoolerSwitch", 3},
    {customKeyRelease("Oil_Cooler_Open"), KeyEffect::Set, "Eng1_OilCoolerSwitch", 1},
    {customKeyRelease("Oil_Cooler_Close"), KeyEffect::Set, "Eng1_OilCoolerSwitch", 1},
    {customKey("Radiator_Auto"), KeyEffect::Set, "Eng1_CoolantCoolerSwitch", 0},
    {customKey("Radiator_Auto"), KeyEffect::Set, "Eng1_CoolantCoolerGuard", 0},
    {customKey("Radiator_Open"), KeyEffect::Set, "Eng1_CoolantCoolerSwitch", 2},
    {customKey("Radiator_Close"), KeyEffect::Set, "Eng1_CoolantCoolerSwitch", 3},
    {customKeyRelease("Radiator_Open"), KeyEffect::Set, "Eng1_CoolantCoolerSwitch", 1},
    {customKeyRelease("Radiator_Close"), KeyEffect::Set, "Eng1_CoolantCoolerSwitch", 1},
    // Gunsight, weapons and radar.
    {customKey("K-14_Gunsight_Mode"), KeyEffect::Cycle, "GunsightModeSwitch", 3},
    {customKey("K-14_Gunsight_Gyro"), KeyEffect::Toggle, "GunSightGyroSwitch"},
    {customKey("K-14_Gunsight_Power"), KeyEffect::Toggle, "GunsightCamGunsSwitch"},
    {customKey("K-14_Gunsight_Dimmer"), KeyEffect::Toggle, "ReticleDim"},
    {customKey("K-14_Gunsight_Mask"), KeyEffect::Toggle, "GunsightMaskSwitch"},
    {customKey("Bombs_Release"), KeyEffect::Toggle, "DropTanksReleaseKey"},
    {customKey("Bombs_Selector"), KeyEffect::Cycle, "BombsRocketsSelectorSwitch", 4},
    {customKey("Left_Pod_Arm"), KeyEffect::Cycle, "BombLeftArmSwitch", 3},
    {customKey("Right_Pod_Arm"), KeyEffect::Cycle, "BombRightArmSwitch", 3},
    {customKey("APS-13_Power"), KeyEffect::Toggle, "RadarPowerSwitch"},
    {customKey("APS-13_Test"), KeyEffect::Set, "RadarTestSwitch", 1},
    {customKeyRelease("APS-13_Test"), KeyEffect::Set, "RadarTestSwitch", 0},
    // Radio channel, gear and lights.
    {customKey("Radio_Channel_Off"), KeyEffect::Set, "RadioChannelSwitch", 0},
    {customKey("Radio_Channel_A"), KeyEffect::Set, "RadioChannelSwitch", 1},
    {customKey("Radio_Channel_B"), KeyEffect::Set, "RadioChannelSwitch", 2},
    {customKey("Radio_Channel_C"), KeyEffect::Set, "RadioChannelSwitch", 3},
    {customKey("Radio_Channel_D"), KeyEffect::Set, "RadioChannelSwitch", 4},
    {customKey("Emergency_Gear_Lever"), KeyEffect::Toggle, "EmergencyGearLever"},
    {customKey("Fluorescent_light"), KeyEffect::Toggle, "InstrumentLightKnob1State"},
    // Autopilot.
    {customKey("AP_ROLL"), KeyEffect::Toggle, "ApRollSwitch"},
    {customKey("AP_PITCH"), KeyEffect::Toggle, "ApPitchSwitch"},
    {customKey("AP_Roll_Left"), KeyEffect::Lower, "ApRollKnob", -50},
    {customKey("AP_Roll_Right"), KeyEffect::Raise, "ApRollKnob", 50},
    {customKey("AP_Roll_Center"), KeyEffect::Set, "ApRollKnob", 0},
    {customKey("AP_Pitch_Up"), KeyEffect::Raise, "ApPitchWheelKnob", 100},
    {customKey("AP_Pitch_Down"), KeyEffect::Lower, "ApPitchWheelKnob", -100},
    // COM.
    {customKey("COMM_Power"), KeyEffect::Toggle, "COMOnSwitch"},
    {customKey("COMM_Sby"), KeyEffect::Set, "COMTransferSwitch", 1},
    {customKeyRelease("COMM_Sby"), KeyEffect::Set, "COMTransferSwitch", 0},
    {customKey("COMM_Chan"), KeyEffect::Set, "COMChanSwitch", 1},
    {customKeyRelease("COMM_Chan"), KeyEffect::Set, "COMChanSwitch", 0},
    {customKey("COMM_Outer_Knob_Left"), KeyEffect::Lower, "COMTunerOuterKnob", -kKnobRange},
    {customKey("COMM_Outer_Knob_Right"), KeyEffect::Raise, "COMTunerOuterKnob", kKnobRange},
    {customKey("COMM_Inner_Knob_Left"), KeyEffect::Lower, "COMTunerInnerKnob", -kKnobRange},
    {customKey("COMM_Inner_Knob_Right"), KeyEffect::Raise, "COMTunerInnerKnob", kKnobRange},
    {customKey("COMM_Inner_Knob_Button"), KeyEffect::Toggle, "COMTunerInnerKnobPull"},
    // NAV.
    {customKey("NAV_Power"), KeyEffect::Toggle, "NAVOnSwitch"},
    {customKey("NAV_Sby"), KeyEffect::Set, "NAVTransferSwitch", 1},
    {customKeyRelease("NAV_Sby"), KeyEffect::Set, "NAVTransferSwitch", 0},
    {customKey("NAV_Chan"), KeyEffect::Set, "NAVChanSwitch", 1},
    {customKeyRelease("NAV_Chan"), KeyEffect::Set, "NAVChanSwitch", 0},
    {customKey("NAV_Outer_Knob_Left"), KeyEffect::Lower, "NAVTunerOuterKnob", -kKnobRange},
    {customKey("NAV_Outer_Knob_Right"), KeyEffect::Raise, "NAVTunerOuterKnob", kKnobRange},
    {customKey("NAV_Inner_Knob_Left"), KeyEffect::Lower, "NAVTunerInnerKnob", -kKnobRange},
    {customKey("NAV_Inner_Knob_Right"), KeyEffect::Raise, "NAVTunerInnerKnob", kKnobRange},
    // ADF.
    {customKey("ADF_Power"), KeyEffect::Toggle, "ADFOnSwitch"},
    {customKey("ADF_Sby"), KeyEffect::Set, "ADFTransferSwitch", 1},
    {customKeyRelease("ADF_Sby"), KeyEffect::Set, "ADFTransferSwitch", 0},
    {customKey("ADF_Chan"), KeyEffect::Set, "ADFChanSwitch", 1},
    {customKeyRelease("ADF_Chan"), KeyEffect::Set, "ADFChanSwitch", 0},
    {customKey("ADF_Outer_Knob_Left"), KeyEffect::Lower, "ADFTunerOuterKnob", -kKnobRange},
    {customKey("ADF_Outer_Knob_Right"), KeyEffect::Raise, "ADFTunerOuterKnob", kKnobRange},
    {customKey("ADF_Inner_Knob_Left"), KeyEffect::Lower, "ADFTunerInnerKnob", -kKnobRange},
    {customKey("ADF_Inner_Knob_Right"), KeyEffect::Raise, "ADFTunerInnerKnob", kKnobRange},
    {customKey("ADF_Inner_Knob_Button"), KeyEffect::Toggle, "ADFTunerInnerKnobPull"},
    // Transponder: its knob button is held, not latched.
    {customKey("XPDR_Power"), KeyEffect::Toggle, "XPDROnSwitch"},
    {customKey("XPDR_Idt"), KeyEffect::Set, "XPDRTransferSwitch", 1},
    {customKeyRelease("XPDR_Idt"), KeyEffect::Set, "XPDRTransferSwitch", 0},
    {customKey("XPDR_Outer_Knob_Left"), KeyEffect::Lower, "XPDRTunerOuterKnob", -kKnobRange},
    {customKey("XPDR_Outer_Knob_Right"), KeyEffect::Raise, "XPDRTunerOuterKnob", kKnobRange},
    {customKey("XPDR_Inner_Knob_Left"), KeyEffect::Lower, "XPDRTunerInnerKnob", -kKnobRange},
    {customKey("XPDR_Inner_Knob_Right"), KeyEffect::Raise, "XPDRTunerInnerKnob", kKnobRange},
    {customKey("XPDR_Inner_Knob_Button"), KeyEffect::Set, "XPDRTunerInnerKnobPull", 1},
    {customKeyRelease("XPDR_Inner_Knob_Button"), KeyEffect::Set, "XPDRTunerInnerKnobPull", 0},
    // GPS and the slaved heading indicator.
    {customKey("GPS_Power"), KeyEffect::Toggle, "GpsOnSwitch"},
    {customKey("HSI_Needle_Selector"), KeyEffect::Toggle, "NavAdfSelectorSwitch"},
    {customKey("HSI_Slave_Mode"), KeyEffect::Toggle, "KAslaveSwitch"},
    {customKey("HSI_rotate_CW"), KeyEffect::Set, "KAalignSwitch", 2},
    {customKey("HSI_rotate_CCW"), KeyEffect::Set, "KAalignSwitch", 0},
    {customKeyRelease("HSI_rotate_CW"), KeyEffect::Set, "KAalignSwitch", 1},
    {customKeyRelease("HSI_rotate_CCW"), KeyEffect::Set, "KAalignSwitch", 1},
};

// The selector's positions in the order they follow each other rightwards.
constexpr std::array<double, 5> kTurnLeft{1, 4, 0, 2, 3};
// Both arrays are indexed by the current position and give the next one. Rightwards the ring runs
// 0, 2, 3, 4, 1 and back to 0. kTurnLeft is the inverse of kTurnRight: from 0, a right turn stores
// 2, and a left turn from 2 stores kTurnLeft[2] = 0.
constexpr std::array<double, 5> kTurnRight{2, 0, 3, 4, 1};

// The ring position a state stands for: 4 for 4 or more and for states that
// are not numbers, a negative state by its magnitude.
std::size_t fuelSelectorIndex(double state) {
  // The fractional part is dropped first, so 2.9 counts as position 2.
  const std::int32_t whole = truncateToInt32(state);
  // kTruncateInvalid marks a state the truncation cannot carry, such as one that is not a number;
  // such a state counts as position 4.
  if (whole == kTruncateInvalid) return 4;
  // The value is widened to 64 bits before std::abs, so the magnitude of even the lowest 32-bit
  // value fits. For example, -3.2 truncates to -3 and gives index 3, and 7 gives 4.
  return static_cast<std::size_t>(std::min<std::int64_t>(4, std::abs(std::int64_t{whole})));
}

}  // namespace

// Every stored value comes from the two tables, so after one turn the selector holds one of 0 to
// 4, whatever it held before.
void EventsVelloc::turnFuelSelector(bool rightwards) {
  NamedVariable& selector = variable("FSelVellocState");
  // An off-ring state is first mapped to an index: 2.5 reads as index 2, and a right turn then
  // stores kTurnRight[2] = 3.
  const std::size_t index = fuelSelectorIndex(selector.get());
  selector.set(rightwards ? kTurnRight[index] : kTurnLeft[index]);
}

// The table is tried first. When applyKeyActions reports the id handled, nothing below runs for
// it, so an id listed in the table never reaches these cases.
bool EventsVelloc::onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  const EventId id = event.uEventID;
  // The variables are passed through variables(), the same state the variable() lookups below work
  // on.
  if (applyKeyActions(kKeys, id, variables())) return true;
  switch (id) {
    case customKey("Fuel_Selector_Left"): turnFuelSelector(false); return true;
    case customKey("Fuel_Selector_Right"): turnFuelSelector(true); return true;
    case customKey("Supercharger_Switch"): {
      NamedVariable& supercharger = variable("Eng1_SuperchargerSwitch");
      // The switch steps through its positions by cycled with a count of 3.
      supercharger.set(cycled(supercharger.get(), 3));
      // The guard reads the value just written, so it follows the new position: 0 when the switch
      // lands on 0, 1 for any other.
      variable("Eng1_SuperchargerSwitchGuard").set(supercharger.get() == 0 ? 0 : 1);
      return true;
    }
    case customKey("AP_HDG"): {
      NamedVariable& heading = variable("ApHdgSwitch");
      heading.set(toggled(heading.get()));
      // Engaging heading hold also switches the roll channel on; switching heading off leaves roll
      // as it was.
      if (heading.get() == 1) variable("ApRollSwitch").set(1);
      return true;
    }
    case customKey("AP_ALT"): {
      NamedVariable& altitude = variable("ApAltSwitch");
      altitude.set(toggled(altitude.get()));
      // Engaging altitude hold also switches the pitch channel on; switching altitude off leaves
      // pitch as it was.
      if (altitude.get() == 1) variable("ApPitchSwitch").set(1);
      return true;
    }
    // Lights the cockpit has no switch for: the keys do nothing.
    case customKey("Light_Nav"):
    case customKey("Light_Strobe"):
    case customKey("Light_Cockpit"): return true;
    // Every other id, table misses included, goes to the shared plane handler with the same event
    // and connection.
    default: return EventsPlane::onCustomKeyEvent(event, connection);
  }
}

}  // namespace events
