// Client events: mapping them to host events, notification groups,
// transmitting, and system-event subscriptions.
#include <algorithm>

#include "platform/simconnect/call_text.h"
#include "platform/simconnect/event_routing.h"
#include "platform/simconnect/stand_in.h"

using namespace simconnect_standin;

namespace {

// True when the event id is a member of any notification group other than groupId; it checks every
// member of every group, so the cost grows with the client's total membership.
bool inAnotherGroup(const ClientState& client, SIMCONNECT_NOTIFICATION_GROUP_ID groupId,
                    SIMCONNECT_CLIENT_EVENT_ID eventId) {
  for (const auto& [id, group] : client.info.notificationGroups) {
    if (id == groupId) continue;
    for (const auto& member : group.members) {
      if (member.eventId == eventId) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" {

// Stores the host event name for the client event id, replacing any earlier name for that id;
// controlEventEntries later compares it case-insensitively with host event names.
HRESULT SimConnect_MapClientEventToSimEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                            const char* EventName) {
  return standIn().clientCall(
      {"SimConnect_MapClientEventToSimEvent", hSimConnect},
      [&] {
        return CallDetails{{numberText(EventID), stringText(EventName)}};
      },
      [&](ClientState& client, HostState&) {
        // A null name is refused before anything changes, so an existing mapping for the id stays.
        if (!EventName) return E_INVALIDARG;
        client.info.mappedEvents[EventID] = EventName;
        return S_OK;
      });
}

HRESULT SimConnect_AddClientEventToNotificationGroup(HANDLE hSimConnect,
                                                     SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                     SIMCONNECT_CLIENT_EVENT_ID EventID,
                                                     BOOL bMaskable) {
  return standIn().clientCall(
      {"SimConnect_AddClientEventToNotificationGroup", hSimConnect},
      [&] {
        return CallDetails{{numberText(GroupID), numberText(EventID), std::to_string(bMaskable)}};
      },
      [&](ClientState& client, HostState&) {
        // An event belongs to one group; adding it to its own group again changes
        // nothing, so repeated set-ups do not deliver it twice.
        if (inAnotherGroup(client, GroupID, EventID)) return E_FAIL;
        // operator[] creates the group on first use, so adding an event is what makes a group
        // exist.
        auto& members = client.info.notificationGroups[GroupID].members;
        // A repeat add keeps the first entry: a different bMaskable given the second time is
        // ignored.
        bool present = std::any_of(members.begin(), members.end(),
                                   [&](const auto& member) { return member.eventId == EventID; });
        if (!present) members.push_back({EventID, bMaskable != 0});
        return S_OK;
      });
}

// Also creates the group when absent, so the priority may be set before any event joins; any DWORD
// is kept, and routing orders groups by it, lower first.
HRESULT SimConnect_SetNotificationGroupPriority(HANDLE hSimConnect,
                                                SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                                DWORD uPriority) {
  return standIn().clientCall(
      {"SimConnect_SetNotificationGroupPriority", hSimConnect},
      [&] {
        return CallDetails{{numberText(GroupID), numberText(uPriority)}};
      },
      [&](ClientState& client, HostState&) {
        client.info.notificationGroups[GroupID].priority = uPriority;
        return S_OK;
      });
}

HRESULT SimConnect_TransmitClientEvent(HANDLE hSimConnect, SIMCONNECT_OBJECT_ID ObjectID,
                                       SIMCONNECT_CLIENT_EVENT_ID EventID, DWORD dwData,
                                       SIMCONNECT_NOTIFICATION_GROUP_ID GroupID,
                                       SIMCONNECT_EVENT_FLAG Flags) {
  return standIn().clientCall(
      {"SimConnect_TransmitClientEvent", hSimConnect},
      [&] {
        return CallDetails{{numberText(ObjectID), numberText(EventID), numberText(dwData),
                            numberText(GroupID), numberText(Flags)}};
      },
      [&](ClientState& client, HostState& host) {
        // An id never mapped fails before the host acts or any record is queued.
        auto mapped = client.info.mappedEvents.find(EventID);
        if (mapped == client.info.mappedEvents.end()) return E_FAIL;
        const std::string& hostEventName = mapped->second;
        if (hostEventName.empty()) return S_OK;  // a custom event has no one behind it
        // The host carries out what a client transmits; other clients watching the
        // event see it, the sender does not.
        host.hostActs({hostEventName, dwData, client.info.name});
        // The sender is left out and masking is off, so every matching entry at every priority is
        // delivered, even behind a maskable high-priority group.
        auto route = routeByPriority(
            controlEventEntries(host.clients, hostEventName, dwData, &client), false);
        // Each receiver gets its own group and event id for the event, with the transmitted data;
        // enqueue drops records for unreachable clients.
        for (const auto& delivery : route.deliveries) {
          host.enqueue(*delivery.client,
                       eventRecord(delivery.groupId, delivery.eventId, delivery.data));
        }
        return S_OK;
      });
}

// Keeps the name as given under the client event id; subscribing the same id again replaces the
// earlier name.
HRESULT SimConnect_SubscribeToSystemEvent(HANDLE hSimConnect, SIMCONNECT_CLIENT_EVENT_ID EventID,
                                          const char* SystemEventName) {
  return standIn().clientCall(
      {"SimConnect_SubscribeToSystemEvent", hSimConnect},
      [&] {
        return CallDetails{{numberText(EventID), stringText(SystemEventName)}};
      },
      [&](ClientState& client, HostState&) {
        // A null name is refused and leaves any earlier subscription for the id in place.
        if (!SystemEventName) return E_INVALIDARG;
        client.info.systemEvents[EventID] = SystemEventName;
        return S_OK;
      });
}

HRESULT SimConnect_UnsubscribeFromSystemEvent(HANDLE hSimConnect,
                                              SIMCONNECT_CLIENT_EVENT_ID EventID) {
  return standIn().clientCall(
      {"SimConnect_UnsubscribeFromSystemEvent", hSimConnect},
      [&] { return CallDetails{{numberText(EventID)}}; },
      [&](ClientState& client, HostState&) {
        // erase returns how many entries it removed, so an id that was never subscribed, or was
        // already removed, gives E_FAIL.
        return client.info.systemEvents.erase(EventID) ? S_OK : E_FAIL;
      });
}

}  // extern "C"
