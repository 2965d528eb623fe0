// Host events of the Ghellan-style cockpit that the common event map does not
// hold, by the host's own event numbers, which are their client ids on the
// "events" connection.
#pragma once

#include <cstdint>

#include "events/families/cockpit_host_events.h"
#include "events/input/event_ids.h"

namespace events {

inline constexpr EventId kToggleNavLights = 66379;
inline constexpr EventId kToggleBeaconLights = 66239;
inline constexpr EventId kStrobesToggle = 65560;
inline constexpr EventId kStrobesOn = 66052;
inline constexpr EventId kStrobesOff = 66053;
inline constexpr EventId kStrobesSet = 66054;
inline constexpr EventId kLandingLightsToggle = 65751;
inline constexpr EventId kLandingLightsOn = 66059;
inline constexpr EventId kLandingLightsOff = 66060;
inline constexpr EventId kLandingLightsSet = 66061;
inline constexpr EventId kPitotHeatToggle = 65858;
inline constexpr EventId kPitotHeatOn = 66072;
inline constexpr EventId kPitotHeatOff = 66073;
inline constexpr EventId kPitotHeatSet = 66074;
inline constexpr EventId kEngineAutoStart = 66224;

// Key events of the panel table (trigger_key_event).
// One position down or up in the host's magneto order off, right, left,
// both, start.
inline constexpr std::uint32_t kKeyMagnetoDecrease = 66126;
inline constexpr std::uint32_t kKeyMagnetoIncrease = 66127;

}  // namespace events
