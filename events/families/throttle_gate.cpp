#include "events/families/throttle_gate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace events {

double gateLever(double lever, double& lastLever) {
  if (std::isnan(lever) || lever < 0) lever = lastLever;
  lever = std::min(lever, 100.0);
  lastLever = lever;
  return lever;
}

double throttleThroughGate(double lever, const ThrottleGate& gate) {
  if (std::isnan(gate.detent)) return lever;
  const double detent = std::isinf(gate.detent) ? std::clamp(gate.detent, 0.0, 100.0) : gate.detent;
  const double deadzone = std::min(
      std::isnan(gate.deadzone) || gate.deadzone == -std::numeric_limits<double>::infinity()
          ? 0.0
          : gate.deadzone,
      100.0 - detent);
  if (detent > lever) return lever * gate.throttleAtDetent / detent;
  // Far below the travel, the sum of two finite values may still overflow.
  const double gateEnd = std::max(detent + deadzone, std::numeric_limits<double>::lowest());
  if (lever > gateEnd) {
    // The share of the travel above the gate first, so that a gate far below
    // the lever's travel gives no overflow.
    return (lever - gateEnd) / (100.0 - gateEnd) * (100.0 - gate.throttleAtDetent) +
           gate.throttleAtDetent;
  }
  return gate.throttleAtDetent;
}

}  // namespace events
