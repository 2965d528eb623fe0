/*
 * Decides who receives a control event or an input. controlEventEntries and inputEntries gather
 * one entry per matching group member or input mapping across reachable clients, in client order;
 * routeByPriority stable-sorts them by priority and, where masking is allowed, cuts off every
 * entry after the masking priority. clientCount counts distinct clients, since one client may get
 * several deliveries.
 */
#include "platform/simconnect/event_routing.h"

#include <algorithm>
#include <set>

#include "platform/simconnect/text_match.h"

namespace simconnect_standin {

int EventRoute::clientCount() const {
  std::set<const ClientState*> reached;
  for (const auto& delivery : deliveries) reached.insert(delivery.client);
  return static_cast<int>(reached.size());
}

std::vector<EventDelivery> controlEventEntries(
    const std::vector<std::unique_ptr<ClientState>>& clients, std::string_view hostEventName,
    DWORD data, const ClientState* sender) {
  std::vector<EventDelivery> entries;
  if (hostEventName.empty()) return entries;  // custom client events reach no one
  for (const auto& client : clients) {
    if (!client->reachable() || client.get() == sender) continue;
    for (const auto& [groupId, group] : client->info.notificationGroups) {
      for (const auto& member : group.members) {
        // Members whose event id has no mapped name are skipped; names compare case-insensitively.
        auto mapped = client->info.mappedEvents.find(member.eventId);
        if (mapped == client->info.mappedEvents.end() ||
            !equalsIgnoringCase(mapped->second, hostEventName)) {
          continue;
        }
        entries.push_back(
            {client.get(), groupId, member.eventId, data, group.priority, member.maskable});
      }
    }
  }
  return entries;
}

std::vector<EventDelivery> inputEntries(const std::vector<std::unique_ptr<ClientState>>& clients,
                                        std::string_view definition, bool down) {
  std::vector<EventDelivery> entries;
  const std::string wanted = normalisedInputDefinition(definition);
  for (const auto& client : clients) {
    if (!client->reachable()) continue;
    for (const auto& [groupId, group] : client->info.inputGroups) {
      if (!group.on) continue;
      for (const auto& mapping : group.mappings) {
        if (normalisedInputDefinition(mapping.definition) != wanted) continue;
        // The down event always goes; on release, a mapping whose up id is SIMCONNECT_UNUSED gives
        // nothing.
        if (down) {
          entries.push_back({client.get(), groupId, mapping.downId, mapping.downValue,
                             group.priority, mapping.maskable});
        } else if (mapping.upId != SIMCONNECT_UNUSED) {
          entries.push_back({client.get(), groupId, mapping.upId, mapping.upValue, group.priority,
                             mapping.maskable});
        }
      }
    }
  }
  return entries;
}

EventRoute routeByPriority(std::vector<EventDelivery> entries, bool maskingAllowed) {
  // A stable sort keeps client and group order among entries of equal priority.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.priority < b.priority; });
  EventRoute route;
  DWORD maskingPriority = 0;
  for (const auto& entry : entries) {
    // Entries of the same priority as the masking one still receive it.
    if (route.masked && entry.priority > maskingPriority) break;
    route.deliveries.push_back(entry);
    // Only the first masking entry sets maskingPriority. Example: with sorted priorities 1, 1, 5,
    // the first entry maskable and 1 within the maskable range, both priority-1 entries are
    // delivered, then the 5 entry ends the loop.
    if (maskingAllowed && entry.maskable &&
        entry.priority <= SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE && !route.masked) {
      route.masked = true;
      maskingPriority = entry.priority;
    }
  }
  return route;
}

}  // namespace simconnect_standin
