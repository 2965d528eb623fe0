// The stand-in's one instance: the host state behind a lock, the way every
// SimConnect call reaches it, and the pump that delivers queued records.
// Observers and dispatch procedures are called with the lock released, so
// they may call SimConnect (or the control API) themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/simconnect/host_state.h"

namespace simconnect_standin {

struct ClientCall {
  ClientCall(const char* function, HANDLE handle, std::vector<std::string> args,
             std::vector<std::uint8_t> bytes = {})
      : function(function), handle(handle), args(std::move(args)), bytes(std::move(bytes)) {}

  const char* function;
  HANDLE handle;
  std::vector<std::string> args;
  std::vector<std::uint8_t> bytes;
  // Closing stays possible while the host does not serve the connection.
  bool allowedWhileLinkDown = false;
};

class StandIn {
 public:
  using ClientOperation = std::function<HRESULT(ClientState&, HostState&)>;

  // Runs the operation on the open client behind the call's handle and
  // records the call; an unknown, null or closed handle fails with E_FAIL.
  HRESULT clientCall(ClientCall call, const ClientOperation& operation);
  HRESULT open(HANDLE* handleOut, const char* name, std::vector<std::string> args);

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
