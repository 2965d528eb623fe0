// One client connection as the host keeps it: the set-up the control API
// shows, the dispatch procedure, and the records waiting for the next pump.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/simconnect/received_records.h"
#include "platform/simconnect/simconnect_host.h"

namespace simconnect_standin {

struct QueuedRecord {
  std::uint64_t sequence = 0;  // order of queueing across all clients
  RecordBytes bytes;
};

struct ClientState {
  simconnect_host::Client info;
  DispatchProc dispatch = nullptr;
  void* context = nullptr;
  std::deque<QueuedRecord> queue;

  // Whether the host serves this connection now.
  bool reachable() const { return info.open && info.linkUp; }
};

}  // namespace simconnect_standin
