// Engine, electrical and cabin switches, the elevator trim axis, the
// spoilers, voice capture and the views.
#include <cstdlib>

#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

namespace {

// The host's spoiler axis jitters; changes of 2 or less are not passed on.
constexpr std::int64_t kSpoilerJitter = 2;

void toggle(const NamedVariable& variable) { variable.set(toggled(variable.get())); }

void addPrimerStroke(CommonVariables& variables) {
  const NamedVariable& primer = named(variables, "PrimerState");
  // Each stroke adds one and holds at 2: 0, 1, 2, 2.
  primer.set(atMost(primer.get() + 1, 2));
}

// The sub-views are those of the inspection panel, open and not being clicked.
bool subViewsOpen(CommonVariables& variables) {
  // Both values are compared exactly, so 0.5 counts as neither open nor being clicked.
  return named(variables, "InspectionPanel").get() == 1 &&
         named(variables, "InspectionPanelClick").get() == 0;
}

}  // namespace

// Returns true for every id it takes, even when nothing is written or sent (spoiler jitter,
// sub-views closed), so the event counts as handled; any other id gives false.
bool handleSystemsEvent(EventId id, std::int32_t data, HANDLE connection,
                        CommonVariables& variables, ControlState& state) {
  // Shared by the two cowl flap cases, which move it one notch at a time between 0 and 5.
  const NamedVariable& radiator = named(variables, "Eng1_RadiatorLeverPos");
  switch (id) {
    case hostEvent("ANTI_ICE_TOGGLE"): toggle(named(variables, "Eng1_CarbHeatSwitch")); return true;
    case hostEvent("ENGINE_PRIMER"):
    case hostEvent("TOGGLE_PRIMER"):
    case hostEvent("TOGGLE_PRIMER1"):
    case hostEvent("TOGGLE_PRIMER2"):
    case hostEvent("TOGGLE_PRIMER3"):
    case hostEvent("TOGGLE_PRIMER4"): addPrimerStroke(variables); return true;
    case hostEvent("INC_COWL_FLAPS"):
    case hostEvent("INC_COWL_FLAPS1"): radiator.set(atMost(radiator.get() + 1, 5)); return true;
    case hostEvent("DEC_COWL_FLAPS"):
    case hostEvent("DEC_COWL_FLAPS1"): radiator.set(atLeast(radiator.get() - 1, 0)); return true;
    case hostEvent("TOGGLE_MASTER_BATTERY"):
      toggle(named(variables, "Battery1Switch"));
      return true;
    case hostEvent("TOGGLE_MASTER_ALTERNATOR"):
      toggle(named(variables, "Eng1_GeneratorSwitch"));
      return true;
    // Each switch is toggled from its own current value; they are not set to a common state.
    case hostEvent("TOGGLE_MASTER_BATTERY_ALTERNATOR"):
      toggle(named(variables, "Eng1_GeneratorSwitch"));
      toggle(named(variables, "Battery1Switch"));
      return true;
    case hostEvent("WAR_EMERGENCY_POWER"):
    case hostEvent("ANTIDETONATION_TANK_VALVE_TOGGLE"):
      toggle(named(variables, "BoostCutout"));
      return true;
    // The trim axis datum goes to the host unchanged.
    case hostEvent("AXIS_ELEV_TRIM_SET"): transmitToHost(connection, id, data); return true;
    case hostEvent("SPOILERS_SET"):
      // Worked through with a last value of 100: data 102 differs by 2 and is dropped, while 103
      // is sent and becomes the new last value. The 64-bit cast keeps the subtraction from
      // overflowing at the int32 extremes.
      if (std::llabs(static_cast<std::int64_t>(data) - state.lastSpoilerValue) > kSpoilerJitter) {
        state.lastSpoilerValue = data;
        transmitToHost(connection, id, data);
      }
      return true;
    case kVoiceCaptureStart: named(variables, "MicrophoneSwitch").set(1); return true;
    case kVoiceCaptureStop: named(variables, "MicrophoneSwitch").set(0); return true;
    // The view keys only raise their flag to 1; nothing here clears it.
    case hostEvent("NEXT_VIEW"): named(variables, "NextView").set(1); return true;
    case hostEvent("PREV_VIEW"): named(variables, "PrevView").set(1); return true;
    // While the sub-views are closed or being clicked, the key is taken but does nothing.
    case hostEvent("NEXT_SUB_VIEW"):
      if (subViewsOpen(variables)) named(variables, "NextSubView").set(1);
      return true;
    case hostEvent("PREV_SUB_VIEW"):
      if (subViewsOpen(variables)) named(variables, "PrevSubView").set(1);
      return true;
    default: return false;
  }
}

}  // namespace events
