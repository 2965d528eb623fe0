// The names a scenario gives the host that reach someone: a control event
// the host knows (host_events.h), carries out itself or a client mapped, a simulation variable the
// host's own events use or a client put in a data definition, a system event
// a client subscribed to, an input a client mapped. The clients are all those
// opened since the host started, closed ones too (their names were right).
// Names compare as the host compares them (text_match.h).
#pragma once

#include <string_view>
#include <vector>

#include "platform/simconnect/simconnect_host.h"

namespace simhost {

bool eventKnown(std::string_view name, const std::vector<simconnect_host::Client>& clients);
bool simVarKnown(std::string_view name, const std::vector<simconnect_host::Client>& clients);
bool systemEventKnown(std::string_view name, const std::vector<simconnect_host::Client>& clients);
bool inputKnown(std::string_view definition, const std::vector<simconnect_host::Client>& clients);

}  // namespace simhost
