// Host events that several cockpits map for themselves beyond the common
// map, by the host's own event numbers, which are their client ids on the
// "events" connection.
#pragma once

#include "events/input/event_ids.h"

namespace events {

inline constexpr EventId kMagneto1Set = 66400;
inline constexpr EventId kFuelSelectorAll = 65956;
inline constexpr EventId kFuelSelectorLeft = 65957;
inline constexpr EventId kFuelSelectorRight = 65958;
inline constexpr EventId kPanelLightsToggle = 65750;

}  // namespace events
