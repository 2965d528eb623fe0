// Ids of the "lua" gauge's SimConnect client "Qev sound".
#pragma once

#include "platform/simconnect/SimConnect.h"

enum LuaSystemEvent : SIMCONNECT_CLIENT_EVENT_ID {
  kSimStartEvent = 0,
  kFirstFrameEvent = 1,
  kSimStopEvent = 2,
  kSoundSwitchEvent = 3,
};

// Client events with the host's own key-event numbers, in notification
// group 0.
enum LuaClientEvent : SIMCONNECT_CLIENT_EVENT_ID {
  kFreezeLatitudeLongitudeEvent = 66832,
  kFreezeAltitudeEvent = 66834,
  kFreezeAttitudeEvent = 66835,  // mapped by the 32-bit build only
  kFuelSmellMenuEvent = 8,
};

constexpr SIMCONNECT_NOTIFICATION_GROUP_ID kFreezeGroup = 0;
constexpr DWORD kFreezeGroupPriority = 10000000;
constexpr SIMCONNECT_DATA_REQUEST_ID kWeatherRequest = 6;
