// How the SimConnect client linked into a 64-bit Windows module reaches the
// stand-in host's side of SimConnect in the same process, as the SDK's
// client library reaches its host: the Windows stand-in host exports this
// table of its SimConnect functions from its executable. A real host exports
// none; the client then finds no server, and every open fails.
#pragma once

#include <cstdint>

#include "platform/simconnect/SimConnect.h"

namespace simconnect_link {

// The executable's export, a function returning the table.
inline constexpr char kServerExport[] = "QevStandInSimConnectServer";

// Joins only a host and a module built from these sources: a table of
// another size, or one missing a function, is not used.
struct ServerTable {
  std::uint32_t size = sizeof(ServerTable);
  decltype(&SimConnect_Open) open;
  decltype(&SimConnect_Close) close;
  decltype(&SimConnect_CallDispatch) callDispatch;
  decltype(&SimConnect_MapClientEventToSimEvent) mapClientEventToSimEvent;
  decltype(&SimConnect_AddClientEventToNotificationGroup) addClientEventToNotificationGroup;
  decltype(&SimConnect_SetNotificationGroupPriority) setNotificationGroupPriority;
  decltype(&SimConnect_TransmitClientEvent) transmitClientEvent;
  decltype(&SimConnect_SubscribeToSystemEvent) subscribeToSystemEvent;
  decltype(&SimConnect_UnsubscribeFromSystemEvent) unsubscribeFromSystemEvent;
  decltype(&SimConnect_RequestSystemState) requestSystemState;
  decltype(&SimConnect_AddToDataDefinition) addToDataDefinition;
  decltype(&SimConnect_SetDataOnSimObject) setDataOnSimObject;
  decltype(&SimConnect_MapClientDataNameToID) mapClientDataNameToID;
  decltype(&SimConnect_AddToClientDataDefinition) addToClientDataDefinition;
  decltype(&SimConnect_RequestClientData) requestClientData;
  decltype(&SimConnect_MapInputEventToClientEvent) mapInputEventToClientEvent;
  decltype(&SimConnect_SetInputGroupPriority) setInputGroupPriority;
  decltype(&SimConnect_SetInputGroupState) setInputGroupState;
  decltype(&SimConnect_ClearInputGroup) clearInputGroup;
  decltype(&SimConnect_Text) text;
  decltype(&SimConnect_WeatherRequestObservationAtNearestStation)
      weatherRequestObservationAtNearestStation;
};

using ServerEntry = const ServerTable* (*)();

}  // namespace simconnect_link
