// The single manual mixture lever that several families share: the mixture
// events of all engines and of engine 1 move "Eng1_MixtureManualLever";
// those of engine 2 are not handled.
#pragma once

#include "bridge/named_variable.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

bool onSingleLeverMixtureEvent(const SIMCONNECT_RECV_EVENT& event, NamedVariable& manualLever);

}  // namespace events
