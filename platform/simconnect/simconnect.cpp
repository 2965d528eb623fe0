// Placeholder: every call fails until the stand-in lands.
#include "platform/simconnect/simconnect_host.h"

extern "C" {
// Returns E_FAIL and never writes *phSimConnect, so the caller's handle variable keeps whatever it
// held before the call. No connection, queue or open record is made, and szName is not read.
HRESULT SimConnect_Open(HANDLE* phSimConnect, const char* szName, HWND hWnd, DWORD UserEventWin32,
                        HANDLE hEventHandle, DWORD ConfigIndex) {
  return E_FAIL;
}
// Fails for any handle, the null one included; nothing is released.
HRESULT SimConnect_Close(HANDLE hSimConnect) { return E_FAIL; }
// No record is ever delivered, so pfcnDispatch is never called and pContext is not used.
HRESULT SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch, void* pContext) {
  return E_FAIL;
}
// No mapping is kept, so a later event sent under EventName reaches no client through this call.
HRESULT SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                            const char* EventName) {
  return E_FAIL;
}
// The group is not created and the event is not added, so group priority and masking never apply.
HRESULT SimConnect_AddClientEventToNotificationGroup(HANDLE hSimConnect,
                                                     SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                     SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                     BOOL bMaskable) {
  return E_FAIL;
}
HRESULT SimConnect_SetNotificationGroupPriority(HANDLE hSimConnect,
                                                SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                DWORD uPriority) {
  return E_FAIL;
}
// Nothing reaches the host, so no host action results from a transmitted event.
HRESULT SimConnect_TransmitClientEvent(HANDLE hSimConnect, SIMCONNECT_OBJECT_ID ObjectID,
                                       SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD dwData,
                                       SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                       SIMCONNECT_EVENT_FLAG Flags) {
  return E_FAIL;
}
// No subscription is kept, so no frame, timer or file-name event follows.
HRESULT SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                          const char* SystemEventName) {
  return E_FAIL;
}
HRESULT SimConnect_UnsubscribeFromSystemEvent(HANDLE hSimConnect,
                                              SIMCONNECT_CLIENT_EVENT_ID EventID) {
  return E_FAIL;
}
// No request is left pending, so no system-state record ever answers RequestID.
HRESULT SimConnect_RequestSystemState(HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
                                      const char* szState) {
  return E_FAIL;
}
// Neither name is read and no datum is added to DefineID.
HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char* DatumName, const char* UnitsName,
                                       SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                       DWORD DatumID) {
  return E_FAIL;
}
// The data block behind pDataSet is not read, whatever ArrayCount and cbUnitSize say.
HRESULT SimConnect_SetDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                      SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_DATA_SET_FLAG Flags,
                                      DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet) {
  return E_FAIL;
}
// No name is bound to ClientDataID, so no client data reaches it.
HRESULT SimConnect_MapClientDataNameToID(HANDLE hSimConnect, const char* szClientDataName,
                                         SIMCONNECT_CLIENT_DATA_ID ClientDataID) {
  return E_FAIL;
}
HRESULT SimConnect_AddToClientDataDefinition(HANDLE hSimConnect,
                                             SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                             DWORD dwOffset, DWORD dwSizeOrType, float fEpsilon,
                                             DWORD DatumID) {
  return E_FAIL;
}
// No request is kept, whatever the period, flags, origin, interval or limit, so no client-data
// record follows.
HRESULT SimConnect_RequestClientData(HANDLE hSimConnect, SIMCONNECT_CLIENT_DATA_ID ClientDataID,
                                     SIMCONNECT_DATA_REQUEST_ID RequestID,
                                     SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                     SIMCONNECT_CLIENT_DATA_PERIOD Period,
                                     SIMCONNECT_CLIENT_DATA_REQUEST_FLAG Flags, DWORD origin,
                                     DWORD interval, DWORD limit) {
  return E_FAIL;
}
// szInputDefinition is not read or checked, and no input group gains a mapping.
HRESULT SimConnect_MapInputEventToClientEvent(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                              const char* szInputDefinition,
                                              SIMCONNECT_CLIENT_EVENT_ID DownEventID,
                                              DWORD DownValue, SIMCONNECT_CLIENT_EVENT_ID UpEventID,
                                              DWORD UpValue, BOOL bMaskable) {
  return E_FAIL;
}
HRESULT SimConnect_SetInputGroupPriority(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                         DWORD uPriority) {
  return E_FAIL;
}
// The group's on/off state is not stored.
HRESULT SimConnect_SetInputGroupState(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID,
                                      DWORD dwState) {
  return E_FAIL;
}
HRESULT SimConnect_ClearInputGroup(HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID) {
  return E_FAIL;
}
// The text block behind pDataSet is not read and nothing is shown.
HRESULT SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type, float fTimeSeconds,
                        SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD cbUnitSize, void* pDataSet) {
  return E_FAIL;
}
// No weather request is left pending, so no observation record follows; lat and lon are not used.
HRESULT SimConnect_WeatherRequestObservationAtNearestStation(HANDLE hSimConnect,
                                                             SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                             float lat, float lon) {
  return E_FAIL;
}
}
