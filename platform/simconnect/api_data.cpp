// Data: system-state requests, data definitions and their values, client
// data areas, on-screen text and weather requests.
#include <algorithm>

#include "platform/simconnect/call_text.h"
#include "platform/simconnect/client_data.h"
#include "platform/simconnect/stand_in.h"

using namespace simconnect_standin;

namespace {

// Copies size bytes starting at data; a null pointer gives an empty block whatever size says.
std::vector<std::uint8_t> copyBlock(const void* data, std::uint64_t size) {
  if (!data) return {};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  return {bytes, bytes + size};
}

// Tests offset first and then size against the room left after it, so offset plus size is never
// summed and cannot wrap around a DWORD; with offset equal to kMaxClientDataSize only a size of 0
// passes.
bool fitsClientData(DWORD offset, DWORD size) {
  return offset <= kMaxClientDataSize && size <= kMaxClientDataSize - offset;
}

}  // namespace

extern "C" {

HRESULT SimConnect_RequestSystemState(HANDLE hSimConnect, SIMCONNECT_DATA_REQUEST_ID RequestID,
                                      const char* szState) {
  return standIn().clientCall(
      {"SimConnect_RequestSystemState", hSimConnect},
      [&] {
        return CallDetails{{numberText(RequestID), stringText(szState)}};
      },
      [&](ClientState& client, HostState& host) {
        if (!szState) return E_INVALIDARG;
        // A known state is answered at once through the host's queue for this client, and any
        // pending request under the same id is dropped; an unknown one is kept under RequestID,
        // replacing one kept earlier for that id.
        auto known = host.systemStates.find(std::string_view(szState));
        if (known == host.systemStates.end()) {
          client.info.pendingStateRequests[RequestID] = szState;
        } else {
          client.info.pendingStateRequests.erase(RequestID);
          host.enqueue(client, systemStateRecord(RequestID, known->second));
        }
        return S_OK;
      });
}

HRESULT SimConnect_AddToDataDefinition(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                       const char* DatumName, const char* UnitsName,
                                       SIMCONNECT_DATATYPE DatumType, float fEpsilon,
                                       DWORD DatumID) {
  return standIn().clientCall(
      {"SimConnect_AddToDataDefinition", hSimConnect},
      [&] {
        return CallDetails{{numberText(DefineID), stringText(DatumName), stringText(UnitsName),
                            numberText(DatumType), floatText(fEpsilon), numberText(DatumID)}};
      },
      [&](ClientState& client, HostState&) {
        if (!DatumName) return E_INVALIDARG;
        // Fields append to the list for DefineID in call order; a null UnitsName is kept as an
        // empty string.
        client.info.dataDefinitions[DefineID].push_back(
            {DatumName, UnitsName ? UnitsName : "", DatumType, fEpsilon, DatumID});
        return S_OK;
      });
}

HRESULT SimConnect_SetDataOnSimObject(HANDLE hSimConnect, SIMCONNECT_DATA_DEFINITION_ID DefineID,
                                      SIMCONNECT_OBJECT_ID ObjectID, SIMCONNECT_DATA_SET_FLAG Flags,
                                      DWORD ArrayCount, DWORD cbUnitSize, void* pDataSet) {
  // A count of 0 means one unit, as for 1.
  std::uint64_t size = std::uint64_t{cbUnitSize} * std::max<DWORD>(ArrayCount, 1);
  // size is worked out in 64 bits, so 65536 units of 65536 bytes give 4294967296 rather than
  // wrapping a DWORD to 0; the details copy that many bytes from pDataSet.
  return standIn().clientCall(
      {"SimConnect_SetDataOnSimObject", hSimConnect},
      [&] {
        return CallDetails{{numberText(DefineID), numberText(ObjectID), numberText(Flags),
                            numberText(ArrayCount), numberText(cbUnitSize), pointerText(pDataSet)},
                           copyBlock(pDataSet, size)};
      },
      [&](ClientState& client, HostState&) {
        // A null pointer passes when size is 0; the values themselves change no state here, and
        // only a DefineID with fields added succeeds.
        if (!pDataSet && size > 0) return E_INVALIDARG;
        return client.info.dataDefinitions.contains(DefineID) ? S_OK : E_FAIL;
      });
}

HRESULT SimConnect_MapClientDataNameToID(HANDLE hSimConnect, const char* szClientDataName,
                                         SIMCONNECT_CLIENT_DATA_ID ClientDataID) {
  return standIn().clientCall(
      {"SimConnect_MapClientDataNameToID", hSimConnect},
      [&] {
        return CallDetails{{stringText(szClientDataName), numberText(ClientDataID)}};
      },
      [&](ClientState& client, HostState&) {
        // The test on the first character refuses an empty string as well as a null pointer.
        if (!szClientDataName || !*szClientDataName) return E_INVALIDARG;
        // Mapping a name again overwrites its id; two names may share one id.
        client.info.clientDataNames[szClientDataName] = ClientDataID;
        return S_OK;
      });
}

HRESULT SimConnect_AddToClientDataDefinition(HANDLE hSimConnect,
                                             SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                             DWORD dwOffset, DWORD dwSizeOrType, float fEpsilon,
                                             DWORD DatumID) {
  return standIn().clientCall(
      {"SimConnect_AddToClientDataDefinition", hSimConnect},
      [&] {
        return CallDetails{{numberText(DefineID), numberText(dwOffset), numberText(dwSizeOrType),
                            floatText(fEpsilon), numberText(DatumID)}};
      },
      [&](ClientState& client, HostState&) {
        // A field past the largest area would make the host send blocks of any size.
        if (!fitsClientData(dwOffset, dwSizeOrType)) return E_INVALIDARG;
        // Each accepted field appends to DefineID's list in call order.
        client.info.clientDataDefinitions[DefineID].push_back({dwOffset, dwSizeOrType});
        return S_OK;
      });
}

HRESULT SimConnect_RequestClientData(HANDLE hSimConnect, SIMCONNECT_CLIENT_DATA_ID ClientDataID,
                                     SIMCONNECT_DATA_REQUEST_ID RequestID,
                                     SIMCONNECT_CLIENT_DATA_DEFINITION_ID DefineID,
                                     SIMCONNECT_CLIENT_DATA_PERIOD Period,
                                     SIMCONNECT_CLIENT_DATA_REQUEST_FLAG Flags, DWORD origin,
                                     DWORD interval, DWORD limit) {
  return standIn().clientCall(
      {"SimConnect_RequestClientData", hSimConnect},
      [&] {
        return CallDetails{{numberText(ClientDataID), numberText(RequestID), numberText(DefineID),
                            numberText(Period), numberText(Flags), numberText(origin),
                            numberText(interval), numberText(limit)}};
      },
      [&](ClientState& client, HostState& host) {
        auto& requests = client.info.clientDataRequests;
        // Dropping every request with this RequestID first keeps one entry per id: a repeated
        // request replaces the earlier one and moves to the end.
        std::erase_if(requests,
                      [&](const auto& request) { return request.requestId == RequestID; });
        // Only the area, request id, definition and period are stored for the request.
        requests.push_back({ClientDataID, RequestID, DefineID, Period});
        // An area that already has contents answers at once, as the host does.
        for (const auto& [name, id] : client.info.clientDataNames) {
          auto area = host.clientDataAreas.find(name);
          if (id == ClientDataID && area != host.clientDataAreas.end()) {
            answerClientDataRequests(host, client, ClientDataID, area->second, RequestID);
            break;
          }
        }
        return S_OK;
      });
}

HRESULT SimConnect_Text(HANDLE hSimConnect, SIMCONNECT_TEXT_TYPE type, float fTimeSeconds,
                        SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD cbUnitSize, void* pDataSet) {
  return standIn().clientCall(
      {"SimConnect_Text", hSimConnect},
      [&] {
        return CallDetails{{numberText(type), floatText(fTimeSeconds), numberText(EventID),
                            numberText(cbUnitSize), pointerText(pDataSet)},
                           copyBlock(pDataSet, cbUnitSize)};
      },
      [&](ClientState&, HostState&) { return !pDataSet && cbUnitSize > 0 ? E_INVALIDARG : S_OK; });
}

// Nothing is answered here: the id only joins pendingWeatherRequests.
HRESULT SimConnect_WeatherRequestObservationAtNearestStation(HANDLE hSimConnect,
                                                             SIMCONNECT_DATA_REQUEST_ID RequestID,
                                                             float lat, float lon) {
  return standIn().clientCall(
      {"SimConnect_WeatherRequestObservationAtNearestStation", hSimConnect},
      [&] {
        return CallDetails{{numberText(RequestID), floatText(lat), floatText(lon)}};
      },
      [&](ClientState& client, HostState&) {
        // One answer per request id: a client that asks every few frames while no
        // observation comes does not pile up requests.
        auto& pending = client.info.pendingWeatherRequests;
        if (std::find(pending.begin(), pending.end(), RequestID) == pending.end()) {
          pending.push_back(RequestID);
        }
        return S_OK;
      });
}

}  // extern "C"
