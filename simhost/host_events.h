// The host's own events by name, and the number of each key event where it
// is known here (the host numbers its key events from 65536 on). A client
// may map an event to any client id of its own; where it transmits or
// triggers the host's number itself, this table tells which event that is.
// It is kept apart from the module's maps, so that each checks the other.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace simhost {

struct HostEvent {
  std::string_view name;
  std::optional<std::uint32_t> number;  // none: not known here
};

// The first number of the host's key events.
inline constexpr std::uint32_t kFirstKeyEventNumber = 65536;

// The host event of that name, compared without regard to case as the host
// compares event names; null for a name the host does not know.
const HostEvent* findHostEvent(std::string_view name);

// The host event with that key event number; null for a number not known
// here.
const HostEvent* hostEventNumbered(std::uint32_t number);

}  // namespace simhost
