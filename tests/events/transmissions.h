// The client events the module asked the SimConnect stand-in to transmit, in
// order, as the test reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "events/event_ids.h"
#include "platform/simconnect/simconnect_host.h"

namespace events_test {

struct Transmission {
  events::EventId id;
  std::int32_t data;
  bool operator==(const Transmission&) const = default;
};

inline std::vector<Transmission> transmissions() {
  std::vector<Transmission> sent;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function != "SimConnect_TransmitClientEvent") continue;
    sent.push_back({static_cast<events::EventId>(std::stoul(call.args.at(1))),
                    static_cast<std::int32_t>(std::stoul(call.args.at(2)))});
  }
  return sent;
}

inline void PrintTo(const Transmission& t, std::ostream* os) {
  *os << "{" << t.id << ", " << t.data << "}";
}

}  // namespace events_test
