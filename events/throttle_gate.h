// The throttle gate of the fighters: the lever's travel up to the detent gives
// the throttle up to the detent's share, a deadzone above the detent holds it
// there, and the rest of the travel gives the rest up to 100.
#pragma once

namespace events {

struct ThrottleGate {
  double detent;            // lever percent of the detent
  double deadzone;          // lever travel above the detent that stays at the detent
  double throttleAtDetent;  // throttle percent at the detent
};

// The lever the gate works on. A negative lever asks for the last one again,
// and so does one that is not a number; a lever above 100 counts as 100. The
// lever used becomes the last one.
double gateLever(double lever, double& lastLever);

// The throttle for a lever of 0 to 100. The panel may hand over any detent and
// deadzone: the detent counts within 0 to 100 and the deadzone within 0 to the
// travel left above the detent, so no segment divides by zero; a detent that
// is not a number leaves no gate, and the lever is the throttle.
double throttleThroughGate(double lever, const ThrottleGate& gate);

}  // namespace events
