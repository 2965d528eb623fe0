#include "platform/simconnect/stand_in.h"

#include <cstring>

namespace simconnect_standin {
namespace {

struct PendingDelivery {
  DispatchProc dispatch = nullptr;
  void* context = nullptr;
  RecordBytes bytes;
};

ClientState* nextToDeliver(HostState& host, std::uint64_t before) {
  ClientState* next = nullptr;
  for (auto& client : host.clients) {
    if (!client->reachable() || !client->dispatch || client->queue.empty()) continue;
    auto sequence = client->queue.front().sequence;
    if (sequence < before && (!next || sequence < next->queue.front().sequence)) {
      next = client.get();
    }
  }
  return next;
}

}  // namespace

HRESULT StandIn::clientCall(ClientCall call, const ClientOperation& operation) {
  return withHost([&](HostState& host) {
    ClientState* client = host.find(call.handle);
    std::size_t firstNotification = host.notifications.size();
    HRESULT result = E_FAIL;
    if (client && client->info.open && (client->info.linkUp || call.allowedWhileLinkDown)) {
      result = operation(*client, host);
    }
    host.record({0, call.function, client ? client->info.name : std::string(), result,
                 std::move(call.args), std::move(call.bytes)},
                firstNotification);
    return result;
  });
}

HRESULT StandIn::open(HANDLE* handleOut, const char* name, std::vector<std::string> args) {
  return withHost([&](HostState& host) {
    std::string clientName = name ? name : "";
    HRESULT result = S_OK;
    if (!handleOut || !name) {
      result = E_INVALIDARG;
    } else if (host.failingOpenNames.contains(clientName)) {
      result = E_FAIL;
    } else {
      auto client = std::make_unique<ClientState>();
      client->info.handle = reinterpret_cast<HANDLE>(0x5C000 + 0x10 * ++handlesGiven_);
      client->info.name = clientName;
      client->info.open = true;
      *handleOut = client->info.handle;
      host.clients.push_back(std::move(client));
      host.enqueue(*host.clients.back(), openRecord(clientName));
    }
    if (handleOut && FAILED(result)) *handleOut = nullptr;
    host.record({0, "SimConnect_Open", clientName, result, std::move(args), {}},
                host.notifications.size());
    return result;
  });
}

void StandIn::pump() {
  const auto before = withHost([](HostState& host) { return host.nextRecordSequence; });
  for (;;) {
    // The record leaves the queue before the procedure runs: the procedure
    // may close its client, open others or queue more records.
    PendingDelivery delivery = withHost([&](HostState& host) {
      ClientState* client = nextToDeliver(host, before);
      if (!client) return PendingDelivery{};
      PendingDelivery next{client->dispatch, client->context,
                           std::move(client->queue.front().bytes)};
      client->queue.pop_front();
      return next;
    });
    if (!delivery.dispatch) return;
    DWORD size = 0;
    std::memcpy(&size, delivery.bytes.data(), sizeof size);
    delivery.dispatch(reinterpret_cast<SIMCONNECT_RECV*>(delivery.bytes.data()), size,
                      delivery.context);
  }
}

void StandIn::reset() {
  withHost([](HostState& host) { host = HostState{}; });
}

void StandIn::notifyAndUnlock(std::unique_lock<std::mutex>& lock) {
  auto notifications = std::move(host_.notifications);
  host_.notifications.clear();
  lock.unlock();
  for (const auto& notify : notifications) notify();
}

StandIn& standIn() {
  // Never destroyed: clients may still close their connections while the
  // process exits.
  static StandIn* const instance = new StandIn;
  return *instance;
}

}  // namespace simconnect_standin
