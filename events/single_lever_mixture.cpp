#include "events/single_lever_mixture.h"

namespace events {

// TODO(events): the lever steps.
bool onSingleLeverMixtureEvent(const SIMCONNECT_RECV_EVENT&, NamedVariable&) { return false; }

}  // namespace events
