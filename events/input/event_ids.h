// Client event ids of the "events" connection. They are private to the
// connection, so both module variants use the same numbering and the routing
// ranges below hold for both.
#pragma once

#include <cstdint>

#include "platform/simconnect/SimConnect.h"

namespace events {

using EventId = SIMCONNECT_CLIENT_EVENT_ID;

// An inclusive range of client event ids.
struct IdRange {
  EventId first;
  EventId last;
  constexpr bool contains(EventId id) const { return id >= first && id <= last; }
};

// Lever families: the first id of each block of five is the event for all
// engines, the next four those of engines 1 to 4.
inline constexpr IdRange kMixtureEvents{1, 26};  // 1 to 24 mapped; 25 and 26 never arrive
inline constexpr IdRange kPropellerEvents{29, 68};
inline constexpr IdRange kThrottleEvents{71, 121};
inline constexpr IdRange kFlightAxisEvents{124, 126};
inline constexpr IdRange kCustomAxisEvents{138, 156};
inline constexpr IdRange kCustomKeyEvents{171, 371};

inline constexpr EventId kAxisRudderSet = 124;
inline constexpr EventId kAxisElevatorSet = 125;
inline constexpr EventId kAxisAileronsSet = 126;
inline constexpr EventId kElevatorTrimDown = 127;
inline constexpr EventId kElevatorTrimUp = 128;
inline constexpr EventId kHeartbeatEvent = 132;
inline constexpr EventId kReloadConfigEvent = 133;
inline constexpr EventId kVoiceCaptureStart = 135;
inline constexpr EventId kVoiceCaptureStop = 136;
// The custom key that switches every other custom key off and on.
inline constexpr EventId kToggleShortcutsEvent = 246;
// No event: a shortcut without an up event; also the id given with texts.
inline constexpr EventId kNoSecondEvent = 373;

// Client events the connection transmits without mapping them.
inline constexpr EventId kStartUpEvent = 65774;
inline constexpr EventId kFreezeLatitudeLongitudeSet = 66832;
inline constexpr EventId kFreezeAltitudeSet = 66834;

// The notification group of every client event of the connection, and the
// three input groups of the custom controls.
inline constexpr SIMCONNECT_NOTIFICATION_GROUP_ID kEventsGroup = 0;
inline constexpr SIMCONNECT_INPUT_GROUP_ID kShortcutInputGroup = 0;
inline constexpr SIMCONNECT_INPUT_GROUP_ID kAxisInputGroup = 1;
inline constexpr SIMCONNECT_INPUT_GROUP_ID kToggleInputGroup = 2;

// The two trim data definitions of the connection.
inline constexpr SIMCONNECT_DATA_DEFINITION_ID kAileronTrimDefinition = 0;
inline constexpr SIMCONNECT_DATA_DEFINITION_ID kRudderTrimDefinition = 1;

}  // namespace events
