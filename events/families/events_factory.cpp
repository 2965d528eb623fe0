/*
 * Picks the EventsPlane subclass for the aircraft from the identity's type code and passes it the
 * context. The Ghellan and Morvath cases are compiled only when QEV_HOST_32BIT is false; otherwise
 * their codes fall to the default.
 */
#include "events/families/events_factory.h"

#include "events/families/events_corrin.h"
#include "events/families/events_drevan.h"
#include "events/families/events_fennic.h"
#include "events/families/events_ghellan.h"
#include "events/families/events_lumeth.h"
#include "events/families/events_morvath.h"
#include "events/families/events_oskil.h"
#include "events/families/events_pellam.h"
#include "events/families/events_sarvik.h"
#include "events/families/events_tamber.h"
#include "events/families/events_velloc.h"

namespace events {

// The caller owns the returned object. Every type code, including one with no family, yields a
// handler, because the default case builds a plain EventsPlane.
std::unique_ptr<EventsPlane> createEventsObject(EventsContext context) {
  switch (static_cast<AircraftType>(context.identity.typeCode())) {
    case AircraftType::Corrin: return std::make_unique<EventsCorrin>(context);
    case AircraftType::Tamber: return std::make_unique<EventsTamber>(context);
    case AircraftType::Velloc: return std::make_unique<EventsVelloc>(context);
    case AircraftType::Drevan: return std::make_unique<EventsDrevan>(context);
    case AircraftType::Lumeth: return std::make_unique<EventsLumeth>(context);
    case AircraftType::Pellam: return std::make_unique<EventsPellam>(context);
    case AircraftType::Sarvik: return std::make_unique<EventsSarvik>(context);
    case AircraftType::Fennic: return std::make_unique<EventsFennic>(context);
    case AircraftType::Oskil: return std::make_unique<EventsOskil>(context);
#if !QEV_HOST_32BIT
    case AircraftType::Ghellan: return std::make_unique<EventsGhellan>(context);
    case AircraftType::Morvath: return std::make_unique<EventsMorvath>(context);
#endif
    default: return std::make_unique<EventsPlane>(context);
  }
}

}  // namespace events
