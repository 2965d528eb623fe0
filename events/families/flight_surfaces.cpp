/*
 * Each frame writes the pilot's inputs as elevator, aileron and rudder positions, held within
 * their min and max variables. The hold rule chooses which of elevator and aileron get written.
 * Each watched surface value then goes to the host as an axis event when it has moved enough. The
 * positions are written before any watched value is read for sending.
 */
#include "events/families/flight_surfaces.h"

#include <cmath>

#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

// On for a magnitude above 0.5, so -1 counts as on and NaN as off.
bool switchedOn(NamedVariable& variable) { return std::fabs(variable.get()) > 0.5; }

void writeElevator(CommonVariables& variables, const ControlInputs& inputs, LimitNan nan) {
  named(variables, "ElevatorPosition")
      .set(limited(inputs.elevator, named(variables, "ElevatorMin"),
                   named(variables, "ElevatorMax"), nan));
}

void writeAileron(CommonVariables& variables, const ControlInputs& inputs, LimitNan nan) {
  named(variables, "AileronPosition")
      .set(limited(inputs.aileron, named(variables, "AileronMin"), named(variables, "AileronMax"),
                   nan));
}

void writeControlPositions(CommonVariables& variables, const ControlInputs& inputs,
                           SurfaceRules rules) {
  switch (rules.hold) {
    case SurfaceHold::kNone:
      writeElevator(variables, inputs, rules.nan);
      writeAileron(variables, inputs, rules.nan);
      break;
    case SurfaceHold::kAutopilotFlies: break;
    // Each flag skips only its own surface; the rudder below is written under every hold.
    case SurfaceHold::kApDisableFlags:
      if (!switchedOn(named(variables, "ApDisableAileron")))
        writeAileron(variables, inputs, rules.nan);
      if (!switchedOn(named(variables, "ApDisableElevator")))
        writeElevator(variables, inputs, rules.nan);
      break;
  }
  named(variables, "RudderPosition")
      .set(limited(inputs.rudder, named(variables, "RudderMin"), named(variables, "RudderMax"),
                   rules.nan));
}

void sendSurface(WatchedVariable& watch, EventId axisEvent, HANDLE connection) {
  const double value = watch.variable->get();
  // The comparison is negated so that a NaN difference sends nothing and keeps lastSent. Example:
  // last sent 10, value 10.4, minimum change 0.5 sends nothing.
  if (!(std::fabs(watch.lastSent - value) > watch.minChange)) return;
  watch.lastSent = value;
  // A value of 100 goes out as 16383.
  transmitValueToHost(connection, axisEvent, value * 163.83);
}

}  // namespace

// With minimum -20 and maximum 30: 45 gives 30, -25 gives -20, and 10 stays 10.
double limited(double value, NamedVariable& minimum, NamedVariable& maximum, LimitNan nan) {
  const double high = maximum.get();
  const double low = minimum.get();
  if (low > value) return low;
  if (nan == LimitNan::kPassesThrough) return high < value ? high : value;
  return value < high ? value : high;
}

// The positions are written first, so a surface variable that follows them is sent in the same
// frame.
void updateFlightSurfaces(CommonVariables& variables, const ControlInputs& inputs,
                          SurfaceWatches watches, SurfaceRules rules, HANDLE connection) {
  writeControlPositions(variables, inputs, rules);
  sendSurface(watches.elevator, kAxisElevatorSet, connection);
  sendSurface(watches.aileron, kAxisAileronsSet, connection);
  sendSurface(watches.rudder, kAxisRudderSet, connection);
}

}  // namespace events
