/*
 * Checks which handler class the factory builds for each aircraft type code. For every case the
 * test identifies the aircraft by its code, builds a handler with makePlane and compares the
 * object's dynamic type with the expected family class. Codes 11 and 12 build the Ghellan and
 * Morvath classes only when QEV_HOST_32BIT is off; on 32-bit hosts they build the plain
 * EventsPlane. Codes outside 1 to 12 (0, 13 and -1 here) also build EventsPlane.
 */
#include <gtest/gtest.h>

#include <typeinfo>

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
#include "tests/events/events_fixture.h"

namespace {

using events_test::EventsFixture;

class FactoryTest : public EventsFixture {};

TEST_F(FactoryTest, EveryTypeCodeGetsItsFamilyClass) {
  struct Case {
    std::int32_t typeCode;
    const std::type_info& type;
  };
  // Each row pairs a code with the class expected for it.
  const Case cases[] = {
    {1, typeid(events::EventsCorrin)},
    {2, typeid(events::EventsTamber)},
    {3, typeid(events::EventsVelloc)},
    {4, typeid(events::EventsPlane)},
    {5, typeid(events::EventsDrevan)},
    {6, typeid(events::EventsLumeth)},
    {7, typeid(events::EventsPellam)},
    {8, typeid(events::EventsSarvik)},
    {9, typeid(events::EventsFennic)},
    {10, typeid(events::EventsOskil)},
#if QEV_HOST_32BIT
    {11, typeid(events::EventsPlane)},
    {12, typeid(events::EventsPlane)},
#else
    {11, typeid(events::EventsGhellan)},
    {12, typeid(events::EventsMorvath)},
#endif
    {0, typeid(events::EventsPlane)},
    {13, typeid(events::EventsPlane)},
    {-1, typeid(events::EventsPlane)},
  };
  for (const auto& c : cases) {
    // identify must run before makePlane, because the class is chosen from the code identified
    // last.
    identify(c.typeCode);
    auto plane = makePlane();
    ASSERT_NE(plane, nullptr);
    // typeid on the dereferenced handler gives its dynamic class, so a subclass built where
    // EventsPlane is expected fails the check.
    EXPECT_EQ(typeid(*plane), c.type) << "type code " << c.typeCode;
  }
}

}  // namespace
