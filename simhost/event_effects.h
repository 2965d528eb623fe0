// What the host does to the simulation variables it holds when it carries out
// a control event, injected or transmitted by a client: the radio, transponder,
// course and heading events set the variable they name, so later reads see it.
// Events that set nothing the host holds change nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "simhost/panel_host.h"

namespace simhost {

void carryOutEvent(PanelHost& panel, const std::string& eventName, std::uint32_t data);

// Whether carryOutEvent acts on the event; whether the variable is one those
// events set or read.
bool carriesOutEvent(std::string_view eventName);
bool eventsUseSimVar(std::string_view variable);

}  // namespace simhost
