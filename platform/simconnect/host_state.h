// Everything the host side keeps, guarded by the stand-in's lock. Observer
// calls are collected as notifications and made after the lock is released.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/simconnect/client_state.h"
#include "platform/simconnect/simulated_clock.h"
#include "platform/simconnect/text_match.h"

namespace simconnect_standin {

using CallObserver = std::function<void(const simconnect_host::CallRecord&)>;
using HostActionObserver = std::function<void(const simconnect_host::HostAction&)>;

// What a call record shows beyond its function, client and result.
struct CallDetails {
  explicit CallDetails(std::vector<std::string> args, std::vector<std::uint8_t> bytes = {})
      : args(std::move(args)), bytes(std::move(bytes)) {}

  std::vector<std::string> args;
  std::vector<std::uint8_t> bytes;
};

// An observer call waiting for the lock to be released. It shares the
// observer rather than copying it, and owns the record it shows.
struct CallNotice {
  std::shared_ptr<const CallObserver> observer;
  simconnect_host::CallRecord call;
};
struct HostActionNotice {
  std::shared_ptr<const HostActionObserver> observer;
  simconnect_host::HostAction action;
};
using Notification = std::variant<CallNotice, HostActionNotice>;

class HostState {
 public:
  // Clients in order of opening. Closed ones stay only while keepsClosedClients():
  // a host that runs for hours and reloads its aircraft keeps nothing of them.
  std::vector<std::unique_ptr<ClientState>> clients;
  std::set<std::string> failingOpenNames;
  std::map<std::string, std::string, CaseInsensitiveLess> systemStates;
  std::map<std::string, std::vector<std::uint8_t>, CaseInsensitiveLess> clientDataAreas;
  // Kept only when asked (keepHistory), so a long run keeps nothing.
  bool keepHistory = false;
  std::vector<simconnect_host::CallRecord> calls;
  std::vector<simconnect_host::HostAction> hostActions;
  std::shared_ptr<const CallObserver> callObserver;
  simconnect_host::CallFilter callFilter;  // null: the observer hears every call
  std::shared_ptr<const HostActionObserver> hostActionObserver;
  SimulatedClock clock;
  std::vector<std::string_view> dueSystemEvents;  // the clock's answer, room kept
  std::uint64_t nextCallSequence = 1;
  std::uint64_t nextRecordSequence = 1;
  std::vector<Notification> notifications;

  // Null for a null handle or one this host never gave out.
  ClientState* find(HANDLE handle);
  // Queues a record for the client's next pump; lost while it is unreachable.
  void enqueue(ClientState& client, RecordBytes record);
  // Closed clients, with all they mapped, are kept for those who read them:
  // a kept history (tests read clients()) and a trace, whose observer hears
  // every call and sees calls on a closed handle named by their client.
  bool keepsClosedClients() const { return keepHistory || (callObserver && !callFilter); }
  // Drops the client; the pointer is dangling afterwards.
  void forget(const ClientState& client);
  // Records the call: kept when history is on, and shown to the observer
  // when it listens to this function, its notification going before those
  // from `position` on, which the call itself caused. The record, and the
  // text of its arguments (describe()), are made only when one of the two
  // wants them: a call nobody listens to costs a sequence number.
  template <typename Describe>
  void record(const char* function, const std::string* client, HRESULT result, Describe describe,
              std::size_t position) {
    const std::uint64_t sequence = nextCallSequence++;
    const bool observed = callObserver && (!callFilter || callFilter(function));
    if (!keepHistory && !observed) return;
    CallDetails details = describe();
    store({sequence, function, client ? *client : std::string(), result, std::move(details.args),
           std::move(details.bytes)},
          observed, position);
  }
  void hostActs(simconnect_host::HostAction action);

 private:
  void store(simconnect_host::CallRecord call, bool observed, std::size_t position);
};

}  // namespace simconnect_standin
