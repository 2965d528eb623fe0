// The whole handling of the Morvath cockpit, which the Morvath and Fennic
// families fly alike, each on its own module-level state. Each returns
// whether the cockpit dealt with the event; the class passes the others on
// to the base.
#pragma once

#include "events/families/morvath_style.h"

namespace events {

struct MorvathCockpit {
  MorvathStyleCockpit shared;
  MorvathCockpitVariables& own;
};

bool onMorvathControlEvent(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                           HANDLE connection);
bool onMorvathCustomKey(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
bool onMorvathCustomAxis(MorvathCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
// The cockpit's named variables, then its host events.
void registerMorvathCockpit(MorvathCockpitVariables& variables, HANDLE connection);

}  // namespace events
