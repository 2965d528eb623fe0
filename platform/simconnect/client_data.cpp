/*
 * Looks up a client's id for a named data area and answers that client's requests from the area's
 * bytes. Each wanted request whose definition is known gets one record holding the definition's
 * fields laid end to end.
 */
#include "platform/simconnect/client_data.h"

#include <algorithm>

#include "platform/simconnect/text_match.h"

namespace simconnect_standin {
namespace {

// Example: a 6-byte area and a field at offset 4 of size 4 give two copied bytes then two zeros; a
// field at offset 8 gives four zeros.
std::vector<std::uint8_t> sliceArea(const std::vector<simconnect_host::ClientDataField>& fields,
                                    const std::vector<std::uint8_t>& area) {
  std::vector<std::uint8_t> block;
  for (const auto& field : fields) {
    std::size_t start = block.size();
    block.resize(start + field.size, 0);
    if (field.offset < area.size()) {
      std::size_t available = std::min<std::size_t>(field.size, area.size() - field.offset);
      std::copy_n(area.begin() + field.offset, available, block.begin() + start);
    }
  }
  return block;
}

}  // namespace

std::optional<SIMCONNECT_CLIENT_DATA_ID> clientDataId(const ClientState& client,
                                                      std::string_view areaName) {
  for (const auto& [name, id] : client.info.clientDataNames) {
    // The first name that matches case-insensitively gives the id.
    if (equalsIgnoringCase(name, areaName)) return id;
  }
  return std::nullopt;
}

void answerClientDataRequests(HostState& host, ClientState& client,
                              SIMCONNECT_CLIENT_DATA_ID dataId,
                              const std::vector<std::uint8_t>& area,
                              std::optional<SIMCONNECT_DATA_REQUEST_ID> onlyRequest) {
  auto& requests = client.info.clientDataRequests;
  for (auto request = requests.begin(); request != requests.end();) {
    // Requests with period NEVER stay registered but get nothing.
    bool wanted = request->dataId == dataId &&
                  request->period != SIMCONNECT_CLIENT_DATA_PERIOD_NEVER &&
                  (!onlyRequest || *onlyRequest == request->requestId);
    auto definition = client.info.clientDataDefinitions.find(request->definitionId);
    if (!wanted || definition == client.info.clientDataDefinitions.end()) {
      ++request;
      continue;
    }
    auto block = sliceArea(definition->second, area);
    host.enqueue(client, clientDataRecord(request->requestId, dataId, request->definitionId,
                                          static_cast<DWORD>(definition->second.size()), block));
    if (request->period == SIMCONNECT_CLIENT_DATA_PERIOD_ONCE) {
      // erase hands back the next request, so no request is skipped while one is removed.
      request = requests.erase(request);
    } else {
      ++request;
    }
  }
}

}  // namespace simconnect_standin
