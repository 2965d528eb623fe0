// The stand-in's one instance: the host state behind a lock, the way every
// SimConnect call reaches it, and the pump that delivers queued records.
// Observers and dispatch procedures are called with the lock released, so
// they may call SimConnect (or the control API) themselves.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/simconnect/host_state.h"

namespace simconnect_standin {

struct ClientCall {
  const char* function;
  HANDLE handle;
};

class StandIn {
 public:
  // Runs the operation (HRESULT(ClientState&, HostState&)) on the open client
  // behind the call's handle and records the call, with describe() giving
  // its arguments' text (CallDetails) only if the record is wanted; an
  // unknown, null or closed handle fails with E_FAIL, and so does any while
  // the host does not serve the connection (close() alone goes through
  // then). Both run under the lock, neither is stored: they are taken as
  // they are, so a call makes no copy of them.
  template <typename Describe, typename Operation>
  HRESULT clientCall(ClientCall call, Describe describe, Operation operation) {
    return withHost([&](HostState& host) {
      ClientState* client = host.find(call.handle);
      const std::size_t firstNotification = host.notifications.size();
      HRESULT result = E_FAIL;
      if (client && client->reachable()) result = operation(*client, host);
      host.record(call.function, client ? &client->info.name : nullptr, result, describe,
                  firstNotification);
      return result;
    });
  }
  HRESULT open(HANDLE* handleOut, const char* name, HWND window, DWORD userEvent,
               HANDLE eventHandle, DWORD configIndex);
  // Closes an open client, also while the host does not serve it. Unless
  // the host keeps closed clients (HostState::keepsClosedClients), it then
  // forgets the client: a handle is never given twice, so the handle fails
  // as an unknown one does.
  HRESULT close(HANDLE handle);

  // Runs the operation on the host state under the lock, then notifies.
  template <typename Operation>
  auto withHost(Operation operation) {
    std::unique_lock lock(mutex_);
    if constexpr (std::is_void_v<std::invoke_result_t<Operation, HostState&>>) {
      operation(host_);
      notifyAndUnlock(lock);
    } else {
      auto result = operation(host_);
      notifyAndUnlock(lock);
      return result;
    }
  }

  // Delivers the records queued before the pump began, in queueing order.
  void pump();
  void reset();

 private:
  void notifyAndUnlock(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  HostState host_;
  // Never reset, so a handle from before a reset stays unknown.
  std::uintptr_t handlesGiven_ = 0;
};

StandIn& standIn();

}  // namespace simconnect_standin
