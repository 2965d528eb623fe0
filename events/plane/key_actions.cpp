/*
 * Carries out key rows on common named variables: applyKeyActions takes each row whose id matches
 * the event, and keyEffectResult computes the variable's new value from the effect, the current
 * value and the row's value.
 */
#include "events/plane/key_actions.h"

#include "events/plane/common_named.h"
#include "events/plane/control_terms.h"
#include "events/plane/value_bounds.h"

namespace events {

double keyEffectResult(KeyEffect effect, double current, double value) {
  switch (effect) {
    case KeyEffect::Set: return value;
    case KeyEffect::Toggle: return toggled(current);
    case KeyEffect::SwitchTo100: return current == 0 ? 100.0 : 0.0;
    case KeyEffect::Cycle: return cycled(current, static_cast<std::int32_t>(value));
    case KeyEffect::Raise: return atMost(current + 1, value);
    case KeyEffect::Lower: return atLeast(current - 1, value);
  }
  // Reached only for an effect outside the listed values; the variable is left as it is.
  return current;
}

bool applyKeyActions(std::span<const KeyAction> actions, EventId id, CommonVariables& variables) {
  bool found = false;
  for (const KeyAction& action : actions) {
    if (action.id != id) continue;
    NamedVariable& variable = named(variables, action.variable);
    // The variable is read again for every row, so two rows on one variable build on each other.
    variable.set(keyEffectResult(action.effect, variable.get(), action.value));
    found = true;
  }
  return found;
}

}  // namespace events
