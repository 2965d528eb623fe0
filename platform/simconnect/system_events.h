// The host's system events ("SimStart", "FlightSaved", "4sec", "Frame"...)
// to the clients subscribed to them.
#pragma once

#include <string_view>

#include "platform/simconnect/host_state.h"

namespace simconnect_standin {

// Events whose record carries a file name.
bool carriesFileName(std::string_view eventName);

// Queues the event for every reachable subscriber: a frame record for
// "Frame", a file-name record for an event that carries one (or whenever a
// file name is given), else a plain event record. The group id is unused.
void sendSystemEvent(HostState& host, std::string_view name, std::string_view fileName);

}  // namespace simconnect_standin
