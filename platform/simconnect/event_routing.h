// Who receives a control event or an input, and whether the host still acts
// on it: clients in order of group priority (lower number first), where a
// maskable entry in a group of priority SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE
// or higher hides the event from every lower priority and from the host.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/simconnect/client_state.h"

namespace simconnect_standin {

struct EventDelivery {
  ClientState* client = nullptr;
  DWORD groupId = 0;
  DWORD eventId = 0;
  DWORD data = 0;
  DWORD priority = 0;
  bool maskable = false;
};

struct EventRoute {
  std::vector<EventDelivery> deliveries;  // in delivery order
  bool masked = false;
  int clientCount() const;
};

// Every reachable client's notification-group entries for the host event,
// leaving out the sender of a transmitted event.
std::vector<EventDelivery> controlEventEntries(
    const std::vector<std::unique_ptr<ClientState>>& clients, std::string_view hostEventName,
    DWORD data, const ClientState* sender = nullptr);

// Every reachable client's mappings for the input in its input groups that are on.
std::vector<EventDelivery> inputEntries(const std::vector<std::unique_ptr<ClientState>>& clients,
                                        std::string_view definition, bool down);

// Orders the entries by priority and applies masking where it is allowed.
EventRoute routeByPriority(std::vector<EventDelivery> entries, bool maskingAllowed);

}  // namespace simconnect_standin
