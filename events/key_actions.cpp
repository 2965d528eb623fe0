/*
 * Each key action pairs an event id with a common named variable, an effect and a value.
 * applyKeyActions runs every action whose id matches, in span order, and keyEffectResult computes
 * each new value from the variable's current one.
 */
#include "events/key_actions.h"

#include <algorithm>

#include "events/common_named.h"
#include "events/control_terms.h"

namespace events {

double keyEffectResult(KeyEffect effect, double current, double value) {
  switch (effect) {
    case KeyEffect::Set: return value;
    case KeyEffect::Toggle: return toggled(current);
    case KeyEffect::SwitchTo100: return current == 0 ? 100.0 : 0.0;
    case KeyEffect::Cycle: return cycled(current, static_cast<std::int32_t>(value));
    // Raise and Lower treat the value as a limit: with value 5, a current 3 gives 4, and a current
    // 7 drops straight to 5.
    case KeyEffect::Raise: return std::min(value, current + 1);
    case KeyEffect::Lower: return std::max(value, current - 1);
  }
  return current;
}

bool applyKeyActions(std::span<const KeyAction> actions, EventId id, CommonVariables& variables) {
  bool found = false;
  for (const KeyAction& action : actions) {
    if (action.id != id) continue;
    NamedVariable& variable = named(variables, action.variable);
    variable.set(keyEffectResult(action.effect, variable.get(), action.value));
    found = true;
  }
  return found;
}

}  // namespace events
