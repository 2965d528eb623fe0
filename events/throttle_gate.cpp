/*
 * Maps a throttle lever through a gate in three linear segments; gateLever settles which lever to
 * use and remembers it.
 */
#include "events/throttle_gate.h"

#include <algorithm>
#include <cmath>

namespace events {

double gateLever(double lever, double& lastLever) {
  if (std::isnan(lever) || lever < 0) lever = lastLever;
  lever = std::min(lever, 100.0);
  lastLever = lever;
  return lever;
}

double throttleThroughGate(double lever, const ThrottleGate& gate) {
  if (std::isnan(gate.detent)) return lever;
  const double detent = std::clamp(gate.detent, 0.0, 100.0);
  const double deadzone =
      std::isnan(gate.deadzone) ? 0.0 : std::clamp(gate.deadzone, 0.0, 100.0 - detent);
  // With a detent of 80 and a throttle of 90 at the detent, a lever of 40 gives 40 * 90 / 80 = 45.
  if (detent > lever) return lever * gate.throttleAtDetent / detent;
  const double gateEnd = detent + deadzone;
  // The clamped deadzone keeps gateEnd at most 100, so this branch only runs when 100 - gateEnd is
  // positive.
  if (lever > gateEnd) {
    return (lever - gateEnd) * (100.0 - gate.throttleAtDetent) / (100.0 - gateEnd) +
           gate.throttleAtDetent;
  }
  return gate.throttleAtDetent;
}

}  // namespace events
