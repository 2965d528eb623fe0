// Everything the host side keeps, guarded by the stand-in's lock. Observer
// calls are collected as notifications and made after the lock is released.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/simconnect/client_state.h"
#include "platform/simconnect/simulated_clock.h"
#include "platform/simconnect/text_match.h"

namespace simconnect_standin {

class HostState {
 public:
  // Clients in order of opening; closed ones stay so their handles keep failing.
  std::vector<std::unique_ptr<ClientState>> clients;
  std::set<std::string> failingOpenNames;
  std::map<std::string, std::string, CaseInsensitiveLess> systemStates;
  std::map<std::string, std::vector<std::uint8_t>, CaseInsensitiveLess> clientDataAreas;
  std::vector<simconnect_host::CallRecord> calls;
  std::vector<simconnect_host::HostAction> hostActions;
  std::function<void(const simconnect_host::CallRecord&)> callObserver;
  std::function<void(const simconnect_host::HostAction&)> hostActionObserver;
  SimulatedClock clock;
  std::uint64_t nextCallSequence = 1;
  std::uint64_t nextRecordSequence = 1;
  std::vector<std::function<void()>> notifications;

  // Null for a null handle or one this host never gave out.
  ClientState* find(HANDLE handle);
  // Queues a record for the client's next pump; lost while it is unreachable.
  void enqueue(ClientState& client, RecordBytes record);
  // Records the call; its observer call goes before the notifications from
  // position on, which the call itself caused.
  void record(simconnect_host::CallRecord call, std::size_t position);
  void hostActs(simconnect_host::HostAction action);
};

}  // namespace simconnect_standin
