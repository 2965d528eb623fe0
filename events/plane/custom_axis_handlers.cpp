// The custom axes that every family shares. Their data runs over the input's
// raw range, -32768 to 32767.
#include <algorithm>

#include "events/input/host_event_map.h"
#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

// The host's trim axis has half the raw range's steps.
constexpr std::int64_t kTrimAxisDivisor = 2;
// Raw axis data to trim percent, -100 to 100.
constexpr double kTrimPercentDivisor = 327.68;
// A third of the lever's travel for each selector position.
constexpr double kSelectorThird = 33.33;

// The inverted flag of the id's axis row; an id with no row (RowNotFound) counts as not inverted.
bool inverted(AxisTable& axes, EventId id) {
  try {
    return findAxisEntryById(axes, static_cast<std::int32_t>(id)).inverted;
  } catch (const RowNotFound&) {
    return false;
  }
}

// The selector position of a lever's raw data: 0, 1 or 2, reversed when inverted.
double selectorPosition(std::int32_t data, bool isInverted) {
  // Data 0 is 50 percent and 50 / 33.33 truncates to 1. Data 32767 is 100 percent and 100 / 33.33
  // is just over 3, so the min caps it at 2.
  const std::int32_t third = truncateToInt32(customPercent(data, false) / kSelectorThird);
  const std::int32_t position = std::min(2, third);
  // Inversion swaps 0 and 2 and leaves 1 in place.
  return isInverted ? 2 - position : position;
}

void setTrim(HANDLE connection, SIMCONNECT_DATA_DEFINITION_ID definition, std::int32_t data,
             bool isInverted) {
  // Raw data divided by 327.68 gives -100 to just under 100 percent. It is written as one double
  // to the definition on the user aircraft.
  double trim = data / kTrimPercentDivisor;
  if (isInverted) trim = -trim;
  SimConnect_SetDataOnSimObject(connection, definition, SIMCONNECT_OBJECT_ID_USER, 0, 1,
                                sizeof trim, &trim);
}

}  // namespace

// Custom axes are handled in two switches. The first takes the trims and selectors, which each
// convert the raw data their own way. Every other id gets the 0 to 100 percent with its row's
// inversion, and the second switch stores that percent in the matching named variables. An id in
// neither switch returns false.
bool EventsPlane::onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE connection) {
  CommonVariables& vars = variables();
  const EventId id = event.uEventID;
  const std::int32_t data = eventData(event);
  switch (id) {
    case customAxis("Elevator_Trim"): {
      // The int64 division halves -32768..32767 onto -16384..16383, truncating toward zero (32767
      // gives 16383). Negating afterwards still fits in 32 bits, since -16384 becomes 16384.
      std::int64_t trim = data / kTrimAxisDivisor;
      if (inverted(axisTable_, id)) trim = -trim;
      transmitToHost(connection, hostEvent("AXIS_ELEV_TRIM_SET"), static_cast<std::int32_t>(trim));
      return true;
    }
    case customAxis("Aileron_Trim"):
      setTrim(connection, kAileronTrimDefinition, data, inverted(axisTable_, id));
      return true;
    case customAxis("Rudder_Trim"):
      setTrim(connection, kRudderTrimDefinition, data, inverted(axisTable_, id));
      return true;
    case customAxis("Gear_Lever"):
      named(vars, "LandingGearLeverPos").set(selectorPosition(data, inverted(axisTable_, id)));
      return true;
    case customAxis("Flaps_Lever"):
      named(vars, "LandFlapsPos").set(selectorPosition(data, inverted(axisTable_, id)));
      return true;
    default: break;
  }
  // This runs before the second switch, so an id that matches none of its cases still looks up its
  // axis row before returning false.
  const double percent = customPercent(data, inverted(axisTable_, id));
  switch (id) {
    case customAxis("Radiator_Flap"):
      named(vars, "Eng1_RadiatorLeverPos").set(percent);
      return true;
    case customAxis("Oxygen_Altitude_Valve"):
      named(vars, "OxyAltSetValve").set(percent);
      return true;
    case customAxis("Cockpit_Ventilation"):
      // The vent and its lever variable both take the same percent.
      named(vars, "CabinVent").set(percent);
      named(vars, "CabinVentLever").set(percent);
      return true;
    case customAxis("Cockpit_Heat"): named(vars, "CabinTempControl").set(percent); return true;
    case customAxis("Carb_Air_Lever"): named(vars, "Eng1_CarbAirSwitch").set(percent); return true;
    case customAxis("Carb_Heat_Lever"):
      named(vars, "Eng1_CarbHeatSwitch").set(percent);
      return true;
    case customAxis("Defroster"):
      named(vars, "WindowDefrosterControlKnob").set(percent);
      return true;
    default: return false;
  }
}

}  // namespace events
