// The host's side: what the stand-in host and tests inject and inspect.
#include <stdexcept>

#include "platform/simconnect/client_data.h"
#include "platform/simconnect/event_routing.h"
#include "platform/simconnect/simconnect_host.h"
#include "platform/simconnect/stand_in.h"
#include "platform/simconnect/system_events.h"
#include "platform/simconnect/text_match.h"

using namespace simconnect_standin;

namespace simconnect_host {
namespace {

// A copy of the client's info with queuedMessages set to the number of records waiting in its
// queue; later changes to the client do not show in it.
Client snapshot(const ClientState& client) {
  Client copy = client.info;
  copy.queuedMessages = client.queue.size();
  return copy;
}

// Queues each delivery in route order; enqueue drops those whose client is unreachable.
void deliver(HostState& host, const EventRoute& route) {
  for (const auto& delivery : route.deliveries) {
    host.enqueue(*delivery.client, eventRecord(delivery.groupId, delivery.eventId, delivery.data));
  }
}

}  // namespace

void reset() { standIn().reset(); }

void failOpen(const std::string& clientName, bool fail) {
  standIn().withHost([&](HostState& host) {
    if (fail) {
      host.failingOpenNames.insert(clientName);
    } else {
      host.failingOpenNames.erase(clientName);
    }
  });
}

void keepHistory(bool keep) {
  standIn().withHost([&](HostState& host) {
    host.keepHistory = keep;
    // Turning history off drops what was kept, so turning it on later starts empty.
    if (!keep) {
      host.calls = {};
      host.hostActions = {};
    }
  });
}

std::vector<CallRecord> calls() {
  return standIn().withHost([](HostState& host) {
    // Without history this throws instead of returning an empty list that would read as no calls
    // made.
    if (!host.keepHistory) throw std::logic_error("the SimConnect call history is not kept");
    return host.calls;
  });
}

void clearCalls() {
  standIn().withHost([](HostState& host) { host.calls.clear(); });
}

std::vector<Client> clients() {
  return standIn().withHost([](HostState& host) {
    std::vector<Client> all;
    for (const auto& client : host.clients) all.push_back(snapshot(*client));
    return all;
  });
}

std::optional<Client> client(const std::string& name) {
  return standIn().withHost([&](HostState& host) -> std::optional<Client> {
    // Searches newest first, so among several clients of one name (closed ones may be kept) the
    // one opened last wins.
    for (auto it = host.clients.rbegin(); it != host.clients.rend(); ++it) {
      if ((*it)->info.name == name) return snapshot(**it);
    }
    return std::nullopt;
  });
}

ControlEventOutcome sendControlEvent(const std::string& hostEventName, DWORD data) {
  return standIn().withHost([&](HostState& host) {
    // No client is left out as sender and masking is allowed; the host acts only when no entry
    // masked the event, and the outcome gives the number of distinct clients reached and whether
    // the host acted.
    auto route = routeByPriority(controlEventEntries(host.clients, hostEventName, data), true);
    deliver(host, route);
    if (!route.masked) host.hostActs({hostEventName, data, "host"});
    return ControlEventOutcome{route.clientCount(), !route.masked};
  });
}

int sendInput(const std::string& definition, bool down) {
  return standIn().withHost([&](HostState& host) {
    // A down input picks each mapping's down id and value, an up input its up id and value, with
    // masking allowed.
    auto route = routeByPriority(inputEntries(host.clients, definition, down), true);
    deliver(host, route);
    return route.clientCount();
  });
}

int moveAxis(const std::string& definition, std::int32_t value) {
  return standIn().withHost([&](HostState& host) {
    auto entries = inputEntries(host.clients, definition, true);
    // The axis value replaces each entry's data; the cast keeps the bit pattern, so -1 arrives as
    // 0xFFFFFFFF.
    for (auto& entry : entries) entry.data = static_cast<DWORD>(value);
    auto route = routeByPriority(std::move(entries), true);
    deliver(host, route);
    return route.clientCount();
  });
}

void sendSystemEvent(const std::string& name, const std::string& fileName) {
  standIn().withHost(
      [&](HostState& host) { simconnect_standin::sendSystemEvent(host, name, fileName); });
}

void setSystemState(const std::string& name, const std::string& text) {
  standIn().withHost([&](HostState& host) {
    host.systemStates[name] = text;
    for (auto& client : host.clients) {
      if (!client->info.open) continue;
      // Requests for this state name, compared case-insensitively, are answered with the new text
      // and removed; other requests stay pending, and closed clients keep theirs.
      std::erase_if(client->info.pendingStateRequests, [&](const auto& request) {
        if (!equalsIgnoringCase(request.second, name)) return false;
        host.enqueue(*client, systemStateRecord(request.first, text));
        return true;
      });
    }
  });
}

void sendClientData(const std::string& areaName, const std::vector<std::uint8_t>& data) {
  standIn().withHost([&](HostState& host) {
    // The area is stored before any answer, and each open client that mapped the name is answered
    // under its own data id.
    host.clientDataAreas[areaName] = data;
    for (auto& client : host.clients) {
      auto dataId = clientDataId(*client, areaName);
      if (client->info.open && dataId) answerClientDataRequests(host, *client, *dataId, data);
    }
  });
}

void sendWeatherObservation(const std::string& metar) {
  standIn().withHost([&](HostState& host) {
    for (auto& client : host.clients) {
      if (!client->info.open) continue;
      // Every pending weather request of an open client gets this observation, then the list
      // empties, so later requests wait for the next observation.
      for (auto requestId : client->info.pendingWeatherRequests) {
        host.enqueue(*client, weatherObservationRecord(requestId, metar));
      }
      client->info.pendingWeatherRequests.clear();
    }
  });
}

void advanceFrame(double seconds) {
  standIn().withHost([&](HostState& host) {
    // The clock fills dueSystemEvents, a kept member whose room is reused each frame; each due
    // event then goes out with no file name.
    host.clock.advance(seconds, host.dueSystemEvents);
    for (auto name : host.dueSystemEvents) simconnect_standin::sendSystemEvent(host, name, {});
  });
}

void setLinkUp(bool up, const std::string& clientName) {
  standIn().withHost([&](HostState& host) {
    for (auto& client : host.clients) {
      // An empty clientName applies to every open client.
      if (!client->info.open || (!clientName.empty() && client->info.name != clientName)) continue;
      client->info.linkUp = up;
      // What was on its way is lost with the connection.
      if (!up) client->queue.clear();
    }
  });
}

void pump() { standIn().pump(); }

std::vector<HostAction> hostActions() {
  return standIn().withHost([](HostState& host) {
    if (!host.keepHistory) throw std::logic_error("the SimConnect call history is not kept");
    return host.hostActions;
  });
}

void setCallObserver(std::function<void(const CallRecord&)> observer, CallFilter wants) {
  standIn().withHost([&](HostState& host) {
    // An empty function clears the observer; a null filter hears every call, which also makes the
    // host keep closed clients. Notices already collected keep their own shared observer.
    host.callObserver =
        observer ? std::make_shared<const CallObserver>(std::move(observer)) : nullptr;
    host.callFilter = std::move(wants);
  });
}

void setHostActionObserver(std::function<void(const HostAction&)> observer) {
  standIn().withHost([&](HostState& host) {
    host.hostActionObserver =
        observer ? std::make_shared<const HostActionObserver>(std::move(observer)) : nullptr;
  });
}

}  // namespace simconnect_host
