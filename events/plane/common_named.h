// A common named variable reached from a free function, by the table's
// spelling of its name (checked while compiling).
#pragma once

#include "events/plane/events_context.h"

namespace events {

inline NamedVariable& named(CommonVariables& variables, CommonName name) {
  return variables[name.index];
}

}  // namespace events
