// Makes the handler object for the aircraft the identity names.
#pragma once

#include <memory>

#include "events/plane/events_plane.h"

namespace events {

// By the identity's type code; type code 4 and codes of no family give the
// base class, and so do 11 and 12 in the 32-bit host build.
std::unique_ptr<EventsPlane> createEventsObject(EventsContext context);

}  // namespace events
