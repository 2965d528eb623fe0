#include "platform/simconnect/stand_in.h"

#include <cstring>

#include "platform/simconnect/call_text.h"

namespace simconnect_standin {
namespace {

struct PendingDelivery {
  DispatchProc dispatch = nullptr;
  void* context = nullptr;
  RecordBytes bytes;
};

// Among clients that are reachable, have a dispatch procedure and hold queued records, picks the
// one whose front record has the lowest sequence below `before`. For example, fronts 7 and 4 with
// `before` 6 give the client at 4, while fronts 7 and 9 give null.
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

HRESULT StandIn::open(HANDLE* handleOut, const char* name, HWND window, DWORD userEvent,
                      HANDLE eventHandle, DWORD configIndex) {
  return withHost([&](HostState& host) {
    std::string clientName = name ? name : "";
    HRESULT result = S_OK;
    if (!handleOut || !name) {
      result = E_INVALIDARG;
    } else if (host.failingOpenNames.contains(clientName)) {
      result = E_FAIL;
    } else {
      auto client = std::make_unique<ClientState>();
      // handlesGiven_ lies outside host_, so reset() leaves it counting. The first open gets the
      // base plus 0x10, the second plus 0x20, and no handle repeats.
      client->info.handle = reinterpret_cast<HANDLE>(0x5C000 + 0x10 * ++handlesGiven_);
      client->info.name = clientName;
      client->info.open = true;
      *handleOut = client->info.handle;
      host.clients.push_back(std::move(client));
      host.enqueue(*host.clients.back(), openRecord(clientName));
    }
    // On every failure, including a name listed in failingOpenNames, the caller's slot ends up
    // null.
    if (handleOut && FAILED(result)) *handleOut = nullptr;
    host.record(
        "SimConnect_Open", &clientName, result,
        [&] {
          return CallDetails{{stringText(name), pointerText(window), numberText(userEvent),
                              pointerText(eventHandle), numberText(configIndex)}};
        },
        host.notifications.size());
    return result;
  });
}

HRESULT StandIn::close(HANDLE handle) {
  return withHost([&](HostState& host) {
    const std::size_t firstNotification = host.notifications.size();
    ClientState* client = host.find(handle);
    const bool closing = client && client->info.open;
    if (closing) {
      client->info.open = false;
      // With the queue and the procedure gone, a pump already running finds nothing more to
      // deliver to this client.
      client->queue.clear();
      client->dispatch = nullptr;
    }
    const HRESULT result = closing ? S_OK : E_FAIL;
    host.record(
        "SimConnect_Close", client ? &client->info.name : nullptr, result,
        [] { return CallDetails{{}}; }, firstNotification);
    // Only after the record, which names the client.
    if (closing && !host.keepsClosedClients()) host.forget(*client);
    return result;
  });
}

void StandIn::pump() {
  // Records numbered from this value on are left for a later pump.
  const auto before = withHost([](HostState& host) { return host.nextRecordSequence; });
  for (;;) {
    // The record leaves the queue before the procedure runs: the procedure
    // may close its client, open others or queue more records.
    PendingDelivery delivery = withHost([&](HostState& host) {
      ClientState* client = nextToDeliver(host, before);
      // A delivery with a null dispatch ends the loop below.
      if (!client) return PendingDelivery{};
      PendingDelivery next{client->dispatch, client->context,
                           std::move(client->queue.front().bytes)};
      client->queue.pop_front();
      return next;
    });
    if (!delivery.dispatch) return;
    DWORD size = 0;
    // The record's first DWORD is its size, copied out with memcpy because the byte buffer need
    // not be aligned for a DWORD.
    std::memcpy(&size, delivery.bytes.data(), sizeof size);
    delivery.dispatch(reinterpret_cast<SIMCONNECT_RECV*>(delivery.bytes.data()), size,
                      delivery.context);
  }
}

void StandIn::reset() {
  // Replaces the whole host state, clients and queues included, but not handlesGiven_.
  withHost([](HostState& host) { host = HostState{}; });
}

void StandIn::notifyAndUnlock(std::unique_lock<std::mutex>& lock) {
  // Nothing to notify, so no buffer swap or relock is needed.
  if (host_.notifications.empty()) {
    lock.unlock();
    return;
  }
  std::vector<Notification> notifications;
  notifications.swap(host_.notifications);
  lock.unlock();
  for (const auto& notification : notifications) {
    // Each notification is either a call notice or a host action, and each carries its own
    // observer pointer.
    if (const auto* call = std::get_if<CallNotice>(&notification)) {
      (*call->observer)(call->call);
    } else {
      const auto& action = std::get<HostActionNotice>(notification);
      (*action.observer)(action.action);
    }
  }
  // The buffer goes back for the next call's notifications, unless one made
  // meanwhile (by an observer's own call) took its place.
  notifications.clear();
  lock.lock();
  if (host_.notifications.capacity() == 0) host_.notifications.swap(notifications);
  lock.unlock();
}

StandIn& standIn() {
  // Never destroyed: clients may still close their connections while the
  // process exits.
  static StandIn* const instance = new StandIn;
  return *instance;
}

}  // namespace simconnect_standin
