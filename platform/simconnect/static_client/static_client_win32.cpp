// The SimConnect client the 64-bit Windows module links by default, in place
// of the host SDK's static client library: no SimConnect.dll is imported. It
// serves its calls through the stand-in host's side of SimConnect in the same
// process (platform/simconnect/server_link.h). Where no such host is, under a
// real host or a program of its own, no server answers: every open fails with
// E_FAIL, as the SDK's client fails when its host does not answer, and every
// call on a handle fails the same way.
#include <windows.h>

#include "platform/simconnect/SimConnect.h"
#include "platform/simconnect/server_link.h"

namespace {

using simconnect_link::ServerTable;

// Folds a check over the listed member pointers and is true only when every named slot of the
// table holds a function.
template <auto... Functions>
bool hasAll(const ServerTable& table) {
  return ((table.*Functions != nullptr) && ...);
}

// A size field that differs from this module's sizeof(ServerTable) rejects the table outright. So
// does any missing one of the twenty-one functions the exported calls forward to. A rejected table
// makes every call fail as if no server existed.
bool complete(const ServerTable& table) {
  return table.size == sizeof(ServerTable) &&
         hasAll<&ServerTable::open, &ServerTable::close, &ServerTable::callDispatch,
                &ServerTable::mapClientEventToSimEvent,
                &ServerTable::addClientEventToNotificationGroup,
                &ServerTable::setNotificationGroupPriority, &ServerTable::transmitClientEvent,
                &ServerTable::subscribeToSystemEvent, &ServerTable::unsubscribeFromSystemEvent,
                &ServerTable::requestSystemState, &ServerTable::addToDataDefinition,
                &ServerTable::setDataOnSimObject, &ServerTable::mapClientDataNameToID,
                &ServerTable::addToClientDataDefinition, &ServerTable::requestClientData,
                &ServerTable::mapInputEventToClientEvent, &ServerTable::setInputGroupPriority,
                &ServerTable::setInputGroupState, &ServerTable::clearInputGroup, &ServerTable::text,
                &ServerTable::weatherRequestObservationAtNearestStation>(table);
}

// Looked up once: the executable's exports do not change while it runs.
const ServerTable* findServer() {
  // GetModuleHandleW(nullptr) names the executable, not this module, so the server has to be
  // exported by the program itself. The cast through void(*)() turns GetProcAddress's FARPROC into
  // the entry's function type.
  const auto entry = reinterpret_cast<simconnect_link::ServerEntry>(reinterpret_cast<void (*)()>(
      GetProcAddress(GetModuleHandleW(nullptr), simconnect_link::kServerExport)));
  if (entry == nullptr) return nullptr;
  const ServerTable* table = entry();
  // A null table and one that fails complete() are treated alike, as no server.
  return table != nullptr && complete(*table) ? table : nullptr;
}

const ServerTable* server() {
  // As a function-local static this is initialised once, on the first SimConnect call from any
  // thread, and the result, null included, is kept for the life of the process.
  static const ServerTable* const table = findServer();
  return table;
}

// Calls the table member named by the template argument with the arguments as passed. Each
// exported function below is one instantiation, with its parameter types deduced from that call.
template <auto Function, typename... Arguments>
HRESULT forward(Arguments... arguments) {
  const ServerTable* table = server();
  // Without a server, every forwarded call returns E_FAIL and touches none of its arguments.
  return table != nullptr ? (table->*Function)(arguments...) : E_FAIL;
}

}  // namespace

extern "C" {

HRESULT SIMCONNECT_API SimConnect_Open(HANDLE* phSimConnect, const char* szName, HWND hWnd,
                                       DWORD UserEventWin32, HANDLE hEventHandle,
                                       DWORD ConfigIndex) {
  // Open is the only call that writes an output on this side. With no server the caller's slot is
  // set to null before the failure is returned; with a server, filling it is left to the server's
  // open.
  if (server() == nullptr && phSimConnect != nullptr) *phSimConnect = nullptr;
  return forward<&ServerTable::open>(phSimConnect, szName, hWnd, UserEventWin32, hEventHandle,
                                     ConfigIndex);
}

HRESULT SIMCONNECT_API SimConnect_Close(HANDLE hSimConnect) {
  // This side checks nothing about the handle; an unknown or closed one is the server's to refuse.
  return forward<&ServerTable::close>(hSimConnect);
}

HRESULT SIMCONNECT_API SimConnect_CallDispatch(HANDLE hSimConnect, DispatchProc pfcnDispatch,
                                               void* pContext) {
  // The procedure and context pass through unchanged; with no server, E_FAIL comes back and the
  // procedure is not called.
  return forward<&ServerTable::callDispatch>(hSimConnect, pfcnDispatch, pContext);
}

HRESULT SIMCONNECT_API SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect,
                                                           SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                           const char* EventName) {
  // The event name pointer is forwarded without a null check or a copy.
  return forward<&ServerTable::mapClientEventToSimEvent>(hSimConnect, EventID, EventName);
}

HRESULT SIMCONNECT_API SimConnect_AddClientEventToNotificationGroup(
    HANDLE hSimConnect, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
    SIMCONNECT_CLIENT_EVENT_ID EventID, BOOL bMaskable) {
  // bMaskable travels as the caller's BOOL, with no mapping to true or false on this side.
  return forward<&ServerTable::addClientEventToNotificationGroup>(hSimConnect, GroupID, EventID,
                                                                  bMaskable);
}

HRESULT SIMCONNECT_API SimConnect_SetNotificationGroupPriority(
    HANDLE hSimConnect, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID, DWORD uPriority) {
  // The priority value is forwarded unchecked; its range is the server's concern.
  return forward<&ServerTable::setNotificationGroupPriority>(hSimConnect, GroupID, uPriority);
}

HRESULT SIMCONNECT_API SimConnect_TransmitClientEvent(
    HANDLE hSimConnect, SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_CLIENT_EVENT_ID EventID,
    DWORD dwData, SIMCONNECT_NOTIFICATION_GROUP_ID GroupID, SIMCONNECT_EVENT_FLAG Flags) {
  // All six arguments, flags included, reach the server in this order. The table member's
  // parameter types must accept these for the instantiation to compile.
  return forward<&ServerTable::transmitClientEvent>(hSimConnect, ObjectID, EventID, dwData, GroupID,
                                                    Flags);
}

HRESULT SIMCONNECT_API SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect,
                                                         SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                         const char* SystemEventName) {
  // The system event name is passed as the caller's text; matching it without regard to case
  // happens on the server's side.
  return forward<&ServerTable::subscribeToSystemEvent>(hSimConnect, EventID, SystemEventName);
}

HRESULT SIMCONNECT_API SimConnect_UnsubscribeFromSystemEvent(HANDLE hSimConnect,
                                                             SIMCONNECT_CLIENT_EVENT_ID EventID) {
  return forward<&ServerTable::unsubscribeFromSystemEvent>(hSimConnect, EventID);
}

HRESULT SIMCONNECT_API SimConnect_RequestSystemState(HANDLE hSimConnect,
                                                     SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                     const char* szState) {
  return forward<&ServerTable::requestSystemState>(hSimConnect, RequestID, szState);
}

HRESULT SIMCONNECT_API SimConnect_AddToDataDefinition(HANDLE hSimConnect,
                                                      SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                                      const char* DatumName, const char* UnitsName,
                                                      SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                                      DWORD DatumID) {
  // fEpsilon stays a float by value, since forward deduces its parameter types from these
  // arguments.
  return forward<&ServerTable::addToDataDefinition>(hSimConnect, DefineID, DatumName, UnitsName,
                                                    DatumType, fEpsilon, DatumID);
}

HRESULT SIMCONNECT_API SimConnect_SetDataOnSimObject(
    HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID, SIMCONNECT_OBJECT_ID ObjectID,
    SIMCONNECT_DATA_SET_FLAG Flags, DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet) {
  // The data pointer is forwarded as it is, and the buffer's extent (ArrayCount times cbUnitSize)
  // is not checked here.
  return forward<&ServerTable::setDataOnSimObject>(hSimConnect, DefineID, ObjectID, Flags,
                                                   ArrayCount, cbUnitSize, pDataSet);
}

HRESULT SIMCONNECT_API SimConnect_MapClientDataNameToID(HANDLE hSimConnect,
                                                        const char* szClientDataName,
                                                        SIMCONNECT_CLIENT_DATA_ID ClientDataID) {
  // The client data name is passed through; mapping it to ClientDataID is entirely the server's.
  return forward<&ServerTable::mapClientDataNameToID>(hSimConnect, szClientDataName, ClientDataID);
}

HRESULT SIMCONNECT_API SimConnect_AddToClientDataDefinition(
    HANDLE hSimConnect, SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID, DWORD dwOffset,
    DWORD dwSizeOrType, float fEpsilon, DWORD DatumID) {
  return forward<&ServerTable::addToClientDataDefinition>(hSimConnect, DefineID, dwOffset,
                                                          dwSizeOrType, fEpsilon, DatumID);
}

HRESULT SIMCONNECT_API SimConnect_RequestClientData(HANDLE hSimConnect,
                                                    SIMCONNECT_CLIENT_DATA_ID ClientDataID,
                                                    SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                    SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                                    SIMCONNECT_CLIENT_DATA_PERIOD Period,
                                                    SIMCONNECT_CLIENT_DATA_REQUEST_FLAG Flags,
                                                    DWORD origin, DWORD interval, DWORD limit) {
  // All nine arguments pass in order, the last three as plain DWORDs.
  return forward<&ServerTable::requestClientData>(hSimConnect, ClientDataID, RequestID, DefineID,
                                                  Period, Flags, origin, interval, limit);
}

HRESULT SIMCONNECT_API SimConnect_MapInputEventToClientEvent(
    HANDLE hSimConnect, SIMCONNECT_INPUT_GROUP_ID GroupID, const char* szInputDefinition,
    SIMCONNECT_CLIENT_EVENT_ID DownEventID, DWORD DownValue, SIMCONNECT_CLIENT_EVENT_ID UpEventID,
    DWORD UpValue, BOOL bMaskable) {
  // The input definition text is not normalised here; its comparison is left to the server.
  return forward<&ServerTable::mapInputEventToClientEvent>(hSimConnect, GroupID, szInputDefinition,
                                                           DownEventID, DownValue, UpEventID,
                                                           UpValue, bMaskable);
}

HRESULT SIMCONNECT_API SimConnect_SetInputGroupPriority(HANDLE hSimConnect,
                                                        SIMCONNECT_INPUT_GROUP_ID GroupID,
                                                        DWORD uPriority) {
  return forward<&ServerTable::setInputGroupPriority>(hSimConnect, GroupID, uPriority);
}

HRESULT SIMCONNECT_API SimConnect_SetInputGroupState(HANDLE hSimConnect,
                                                     SIMCONNECT_INPUT_GROUP_ID GroupID,
                                                     DWORD dwState) {
  // dwState is forwarded as given, with no check that it is one of the SDK's state values.
  return forward<&ServerTable::setInputGroupState>(hSimConnect, GroupID, dwState);
}

HRESULT SIMCONNECT_API SimConnect_ClearInputGroup(HANDLE hSimConnect,
                                                  SIMCONNECT_INPUT_GROUP_ID GroupID) {
  return forward<&ServerTable::clearInputGroup>(hSimConnect, GroupID);
}

HRESULT SIMCONNECT_API SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type,
                                       float fTimeSeconds, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                       DWORD cbUnitSize, void* pDataSet) {
  // The text goes by pointer and byte count and is not read on this side.
  return forward<&ServerTable::text>(hSimConnect, type, fTimeSeconds, EventID, cbUnitSize,
                                     pDataSet);
}

HRESULT SIMCONNECT_API SimConnect_WeatherRequestObservationAtNearestStation(
    HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID, float lat, float lon) {
  // This is the last slot complete() requires, so a table without it fails every call, this one
  // included.
  return forward<&ServerTable::weatherRequestObservationAtNearestStation>(hSimConnect, RequestID,
                                                                          lat, lon);
}

}  // extern "C"
