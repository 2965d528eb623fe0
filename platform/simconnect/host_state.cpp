#include "platform/simconnect/host_state.h"

#include <utility>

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
  client.queue.push_back({nextRecordSequence++, std::move(record)});
}

void HostState::record(simconnect_host::CallRecord call, std::size_t position) {
  call.sequence = nextCallSequence++;
  calls.push_back(call);
  if (callObserver) {
    notifications.insert(notifications.begin() + static_cast<std::ptrdiff_t>(position),
                         [observer = callObserver, call] { observer(call); });
  }
}

void HostState::hostActs(simconnect_host::HostAction action) {
  hostActions.push_back(action);
  if (hostActionObserver) {
    notifications.push_back([observer = hostActionObserver, action] { observer(action); });
  }
}

}  // namespace simconnect_standin
