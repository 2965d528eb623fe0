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

// The throttle for a lever of 0 to 100, 0 to 100 itself. Every finite detent
// and deadzone the panel hands over makes a gate, wherever its segments fall.
// A deadzone reaching past the travel above the detent ends the gate at 100,
// so no segment divides by zero. An infinite detent counts as the end of the
// travel it points to, a deadzone that is not a number or infinitely negative
// as none, and a detent that is not a number leaves no gate: the lever is the
// throttle.
double throttleThroughGate(double lever, const ThrottleGate& gate);

}  // namespace events
