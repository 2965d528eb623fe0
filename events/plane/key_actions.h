// Keys whose effect is a fixed step on named variables (one row each, in the
// order they are taken), given as data so a family's cockpit reads as a table.
#pragma once

#include <span>

#include "events/input/event_ids.h"
#include "events/plane/events_context.h"

namespace events {

enum class KeyEffect {
  Set,          // the variable := value
  Toggle,       // toggled (see control_terms.h)
  SwitchTo100,  // 100 when it reads exactly 0, else 0
  Cycle,        // the next of 0 to value - 1
  Raise,        // one up, to at most value
  Lower,        // one down, to at least value
};

struct KeyAction {
  EventId id;
  KeyEffect effect;
  CommonName variable;
  double value = 0;
};

// The variable's new value.
double keyEffectResult(KeyEffect effect, double current, double value);

// Carries out every row for this id, in table order; false when no row has it.
bool applyKeyActions(std::span<const KeyAction> actions, EventId id, CommonVariables& variables);

}  // namespace events
