// The module's maps of host events against the stand-in host's own table of
// the host's events: every name must be one the host knows, and a client id
// in the host's numbering (65536 and up) must be the host's number for it,
// as handlers also trigger and transmit those numbers directly.
#include <gtest/gtest.h>

#include <string_view>

#include "events/input/host_event_map.h"
#include "simhost/host_events.h"
#include "tests/events/events_fixture.h"

namespace {

testing::AssertionResult agreesWithTheHost(std::string_view name, events::EventId id) {
  // The custom inputs' events and custom events named by number ("#0x...")
  // are no host key events.
  if (name.empty() || name.starts_with('#')) return testing::AssertionSuccess();
  const simhost::HostEvent* event = simhost::findHostEvent(name);
  if (event == nullptr) return testing::AssertionFailure() << name << " is no host event";
  // The connection's own ids below the host's numbers are its to choose.
  if (id < simhost::kFirstKeyEventNumber) return testing::AssertionSuccess();
  if (event->number != id) {
    auto failure = testing::AssertionFailure() << name << " is mapped as " << id << ", but is ";
    if (event->number) return failure << "host event " << *event->number;
    return failure << "a host event of unknown number";
  }
  return testing::AssertionSuccess();
}

TEST(HostEventNumbering, EveryRowOfTheCommonMapAgreesWithTheHost) {
  for (const auto& row : events::kHostEventMap) EXPECT_TRUE(agreesWithTheHost(row.name, row.id));
}

class FamilyEventNumbering : public events_test::EventsFixture {};

TEST_F(FamilyEventNumbering, EveryFamilysMappingsAgreeWithTheHost) {
  for (std::int32_t typeCode = 1; typeCode <= 12; ++typeCode) {
    SCOPED_TRACE(testing::Message() << "type code " << typeCode);
    simconnect_host::reset();
    identify(typeCode);
    auto plane = makePlane();
    HANDLE connection = openConnection();
    plane->registerEvents(connection);
    const auto client = simconnect_host::client("events");
    ASSERT_TRUE(client);
    EXPECT_GE(client->mappedEvents.size(), 190u);
    for (const auto& [id, name] : client->mappedEvents) EXPECT_TRUE(agreesWithTheHost(name, id));
    SimConnect_Close(connection);
  }
}

}  // namespace
