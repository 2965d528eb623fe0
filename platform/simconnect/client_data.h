// Client data areas: a client names an area, defines which bytes of it it
// wants, and requests them; the host answers with the defined slices.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/simconnect/host_state.h"

namespace simconnect_standin {

// The largest client data area the host serves.
constexpr DWORD kMaxClientDataSize = 8192;

// The client's id for the named area, if it mapped one.
std::optional<SIMCONNECT_CLIENT_DATA_ID> clientDataId(const ClientState& client,
                                                      std::string_view areaName);

// Answers the client's requests on the area (or only the one given) from the
// area's contents: each field of the request's definition in order, bytes
// past the contents read as 0. Requests with an unknown definition get
// nothing; period ONCE requests are dropped once answered.
void answerClientDataRequests(HostState& host, ClientState& client,
                              SIMCONNECT_CLIENT_DATA_ID dataId,
                              const std::vector<std::uint8_t>& area,
                              std::optional<SIMCONNECT_DATA_REQUEST_ID> onlyRequest = {});

}  // namespace simconnect_standin
