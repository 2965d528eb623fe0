// Hash tables keyed by names compared without regard to (ASCII) case, as the
// host compares variable, unit and event names: the same rule and hash as
// the SimConnect stand-in's. A lookup takes the caller's text as it is: no
// folded copy, no allocation, one pass to hash it.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/simconnect/text_match.h"

namespace simhost {

template <typename Value>
using CaseInsensitiveMap =
    std::unordered_map<std::string, Value, simconnect_standin::CaseInsensitiveHash,
                       simconnect_standin::CaseInsensitiveEqual>;

}  // namespace simhost
