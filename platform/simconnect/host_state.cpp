/*
 * Finds, queues records for and drops clients, and stores call records and host actions. An
 * observed call's notice goes in at the given position, ahead of the notices its own work caused;
 * host-action notices are appended.
 */
#include "platform/simconnect/host_state.h"

#include <utility>
#include <vector>

namespace simconnect_standin {

ClientState* HostState::find(HANDLE handle) {
  if (!handle) return nullptr;
  for (auto& client : clients) {
    if (client->info.handle == handle) return client.get();
  }
  return nullptr;
}

void HostState::enqueue(ClientState& client, RecordBytes record) {
  if (!client.reachable()) return;
  // The sequence orders queued records across all clients.
  client.queue.push_back({nextRecordSequence++, std::move(record)});
}

void HostState::forget(const ClientState& client) {
  std::erase_if(clients, [&](const auto& kept) { return kept.get() == &client; });
}

void HostState::store(simconnect_host::CallRecord call, bool observed, std::size_t position) {
  if (keepHistory && observed) calls.push_back(call);
  // record returns early when nobody wants a call, so an unobserved call that reaches here means
  // history is on.
  if (!observed) {
    calls.push_back(std::move(call));
    return;
  }
  notifications.insert(notifications.begin() + static_cast<std::ptrdiff_t>(position),
                       CallNotice{callObserver, std::move(call)});
}

void HostState::hostActs(simconnect_host::HostAction action) {
  if (!hostActionObserver) {
    if (keepHistory) hostActions.push_back(std::move(action));
    return;
  }
  if (keepHistory) hostActions.push_back(action);
  notifications.push_back(HostActionNotice{hostActionObserver, std::move(action)});
}

}  // namespace simconnect_standin
