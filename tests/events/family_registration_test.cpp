/*
 * Checks that four families register exactly the same host events as the plain handler.
 * registrationOf resets the fake host and identifies the aircraft by type code and mark. It then
 * registers a new handler's events on a fresh connection and snapshots what the fake host recorded
 * for the client named "events". The snapshot holds the mapped events and, in order, the members
 * of the events notification group with their maskable flags. The test compares each family's
 * snapshot with that of type 4, mark 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/events/events_fixture.h"

namespace {

using events_test::EventsFixture;

class FamilyRegistrationTest : public EventsFixture {
 protected:
  // mapped is keyed by client event id, so it compares as a set of name mappings, while group0
  // keeps the order in which members joined.
  struct Registration {
    std::map<SIMCONNECT_CLIENT_EVENT_ID, std::string> mapped;
    std::vector<std::pair<SIMCONNECT_CLIENT_EVENT_ID, bool>> group0;
  };

  Registration registrationOf(std::int32_t typeCode, std::int32_t mark) {
    // The reset clears the previous call's client, so one snapshot never holds another's
    // registrations.
    simconnect_host::reset();
    identify(typeCode, mark);
    auto plane = makePlane();
    EXPECT_TRUE(plane->registerEvents(openConnection()));
    Registration result;
    const auto client = simconnect_host::client("events");
    // If no "events" client was recorded, an empty Registration is returned and the comparisons
    // below run on empty data.
    if (!client) return result;
    result.mapped = client->mappedEvents;
    // A missing group leaves group0 empty rather than failing the test.
    const auto group = client->notificationGroups.find(events::kEventsGroup);
    if (group != client->notificationGroups.end()) {
      for (const auto& member : group->second.members)
        result.group0.emplace_back(member.eventId, member.maskable);
    }
    return result;
  }
};

// The Velloc, Corrin, Tamber and Drevan handle only events the common map
// already holds, so each registers exactly what a plain handler does.
TEST_F(FamilyRegistrationTest, FamiliesMapNoEventsOfTheirOwn) {
  // Type 4 with mark 0 builds the plain EventsPlane (see the factory test), so this serves as the
  // baseline.
  const Registration plain = registrationOf(4, 0);
  struct Family {
    std::int32_t typeCode;
    std::int32_t mark;
  };
  // Velloc (3) is checked with two marks and Corrin (1) with two, so a registration that depends
  // on the mark would show here.
  for (const Family f :
       {Family{3, 40}, Family{3, 99}, Family{1, 11}, Family{1, 21}, Family{2, 31}, Family{5, 1}}) {
    const Registration family = registrationOf(f.typeCode, f.mark);
    EXPECT_EQ(family.mapped, plain.mapped) << "type " << f.typeCode << " mark " << f.mark;
    EXPECT_EQ(family.group0, plain.group0) << "type " << f.typeCode << " mark " << f.mark;
  }
}

}  // namespace
