// The panel lights key of the cockpits that have a cabin and a logo light
// but no panel light switch of their own.
#pragma once

namespace events {

// Each press steps through all off, cabin light on, cabin and logo light on,
// and back to all off, by toggling the host's lights: with neither on, the
// cabin light; with one, the logo light; otherwise both. Each light counts
// by the low 16 bits of its whole value; a NaN counts as off.
void cycleCabinAndLogoLights();

}  // namespace events
