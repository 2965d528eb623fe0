/*
 * Reads the host's cabin and logo light states as bool simulation variables and answers one panel
 * key press by sending one or both host toggle key events.
 */
#include "events/families/cabin_logo_lights.h"

#include <cstdint>

#include "events/plane/base_handlers.h"
#include "events/plane/control_terms.h"

namespace events {

namespace {

// Host key events, by their host event numbers.
constexpr std::uint32_t kToggleCabinLight = 66579;
constexpr std::uint32_t kToggleLogoLight = 66376;

int lit(const char* light) {
  return static_cast<std::int16_t>(truncateToInt32(readSimVar(light, "bool", 1)));
}

}  // namespace

void cycleCabinAndLogoLights() {
  const int lightsOn = lit("LIGHT CABIN") + lit("LIGHT LOGO");
  // With both lights on the sum is 2, so both toggles fire and everything goes off.
  if (lightsOn != 1) keyEvent(kToggleCabinLight);
  if (lightsOn != 0) keyEvent(kToggleLogoLight);
}

}  // namespace events
