// Mixture levers with a few fixed positions: the host's mixture events of the
// first engine (and of all engines) sorted by what they ask of the lever, and
// the position an axis selects.
#pragma once

#include <span>

#include "bridge/named_variable.h"
#include "events/input/event_ids.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

enum class MixtureRequest { Axis, Rich, Lean, Increase, Decrease, None };

// What the mixture event with this client id asks for. The set events and
// the second engine's events ask for nothing a selector takes.
MixtureRequest mixtureRequest(EventId id);

// The position for an axis percent: the number of thresholds it is above.
// Thresholds go in rising order; position 0 is the lean end.
double selectorPosition(double axisPercent, std::span<const double> thresholds);

// A lever of one position more than it has thresholds, 0 the lean end: the
// axis selects by the thresholds, rich and lean go to the ends, increase and
// decrease move one position. False for the events it does not take.
bool onSelectorMixture(const SIMCONNECT_RECV_EVENT& event, const NamedVariable& lever,
                       std::span<const double> thresholds);

}  // namespace events
