// The stand-in host's side of SimConnect for the clients linked into the
// modules it loads (platform/simconnect/server_link.h), exported from the
// executable, where such a client finds it.
#include "platform/simconnect/server_link.h"

extern "C" __declspec(dllexport) const simconnect_link::ServerTable* QevStandInSimConnectServer() {
  // Designated initializers must follow ServerTable's member order, and any member not named here
  // is value-initialized, which leaves a pointer null.
  static const simconnect_link::ServerTable table{
      .open = &SimConnect_Open,
      .close = &SimConnect_Close,
      .callDispatch = &SimConnect_CallDispatch,
      .mapClientEventToSimEvent = &SimConnect_MapClientEventToSimEvent,
      .addClientEventToNotificationGroup = &SimConnect_AddClientEventToNotificationGroup,
      .setNotificationGroupPriority = &SimConnect_SetNotificationGroupPriority,
      .transmitClientEvent = &SimConnect_TransmitClientEvent,
      .subscribeToSystemEvent = &SimConnect_SubscribeToSystemEvent,
      .unsubscribeFromSystemEvent = &SimConnect_UnsubscribeFromSystemEvent,
      .requestSystemState = &SimConnect_RequestSystemState,
      .addToDataDefinition = &SimConnect_AddToDataDefinition,
      .setDataOnSimObject = &SimConnect_SetDataOnSimObject,
      .mapClientDataNameToID = &SimConnect_MapClientDataNameToID,
      .addToClientDataDefinition = &SimConnect_AddToClientDataDefinition,
      .requestClientData = &SimConnect_RequestClientData,
      .mapInputEventToClientEvent = &SimConnect_MapInputEventToClientEvent,
      .setInputGroupPriority = &SimConnect_SetInputGroupPriority,
      .setInputGroupState = &SimConnect_SetInputGroupState,
      .clearInputGroup = &SimConnect_ClearInputGroup,
      .text = &SimConnect_Text,
      .weatherRequestObservationAtNearestStation =
          &SimConnect_WeatherRequestObservationAtNearestStation,
  };
  return &table;
}
