#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "events/input/host_event_map.h"
#include "tests/events/events_fixture.h"

namespace {

using events::EventId;
using events::HostEventRow;
using events::kHostEventMap;

constexpr std::size_t kMappedRows =
#if QEV_HOST_32BIT
    190;
#else
    203;
#endif

bool mappedInThisBuild([[maybe_unused]] const HostEventRow& row) {
#if QEV_HOST_32BIT
  return row.inBothBuilds;
#else
  return true;
#endif
}

TEST(HostEventMap, RowsAreUniqueAndFallInTheirRoutingRanges) {
  EXPECT_EQ(kHostEventMap.size(), 203u);
  EXPECT_EQ(std::count_if(kHostEventMap.begin(), kHostEventMap.end(),
                          [](const HostEventRow& r) { return r.inBothBuilds; }),
            190);
  std::set<EventId> ids;
  std::set<std::string_view> names;
  std::set<EventId> small;
  for (const auto& row : kHostEventMap) {
    EXPECT_TRUE(ids.insert(row.id).second) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    if (row.id < 65536)
      small.insert(row.id);
    else
      EXPECT_GE(row.id, 65570u) << row.name;
    EXPECT_FALSE(events::kCustomAxisEvents.contains(row.id)) << row.name;
    EXPECT_FALSE(events::kCustomKeyEvents.contains(row.id)) << row.name;
  }
  // The lever families fill their ranges; the rest of the small ids are the
  // flight axes, the trim keys, the reload event and the voice capture.
  std::set<EventId> expected;
  for (EventId id = 1; id <= 24; ++id) expected.insert(id);
  for (auto range :
       {events::kPropellerEvents, events::kThrottleEvents, events::kFlightAxisEvents}) {
    for (EventId id = range.first; id <= range.last; ++id) expected.insert(id);
  }
  for (EventId id : {127u, 128u, 133u, 135u, 136u}) expected.insert(id);
  EXPECT_EQ(small, expected);

  // Only the engine-2 mixture, the magnetos and the go-around stay out of the
  // 32-bit build.
  for (const auto& row : kHostEventMap) {
    const bool left = (row.id >= 17 && row.id <= 24) || row.name.starts_with("MAGNETO") ||
                      row.name == "AUTO_THROTTLE_TO_GA";
    EXPECT_EQ(row.inBothBuilds, !left) << row.name;
  }
}

TEST(HostEventMap, ObservedEventsAreTheFourteenNamed) {
  const std::set<std::string_view> observed{
      "ELEV_TRIM_DN",          "ELEV_TRIM_UP",   "#0x00012152", "MP_VOICE_CAPTURE_START",
      "MP_VOICE_CAPTURE_STOP", "PARKING_BRAKES", "MAGNETO_SET", "MAGNETO_START",
      "MAGNETO1_START",        "MAGNETO2_START", "NEXT_VIEW",   "PREV_VIEW",
      "NEXT_SUB_VIEW",         "PREV_SUB_VIEW"};
  ASSERT_EQ(observed.size(), 14u);
  for (const auto& row : kHostEventMap)
    EXPECT_EQ(!row.maskable, observed.contains(row.name)) << row.name;
  EXPECT_EQ(kHostEventMap[events::kTrimDefinitionsBefore].name, "AXIS_ELEV_TRIM_SET");
  EXPECT_EQ(kHostEventMap.back().name, "AUTO_THROTTLE_TO_GA");
}

class EventMapTest : public events_test::EventsFixture {};

TEST_F(EventMapTest, RegistrationMapsEveryEventIntoGroupZeroWithItsMask) {
  identify(4);
  auto plane = makePlane();
  HANDLE connection = openConnection();
  EXPECT_TRUE(plane->registerEvents(connection));

  const auto client = simconnect_host::client("events");
  ASSERT_TRUE(client);
  EXPECT_EQ(client->mappedEvents.size(), kMappedRows + 19 + 201);
  const auto& members = client->notificationGroups.at(events::kEventsGroup).members;
  EXPECT_EQ(members.size(), kMappedRows + 19 + 201);
  for (const auto& row : kHostEventMap) {
    const auto mapped = client->mappedEvents.find(row.id);
    if (!mappedInThisBuild(row)) {
      EXPECT_EQ(mapped, client->mappedEvents.end()) << row.name;
      continue;
    }
    ASSERT_NE(mapped, client->mappedEvents.end()) << row.name;
    EXPECT_EQ(mapped->second, row.name);
    const auto member = std::find_if(members.begin(), members.end(),
                                     [&](const auto& m) { return m.eventId == row.id; });
    ASSERT_NE(member, members.end()) << row.name;
    EXPECT_EQ(member->maskable, row.maskable) << row.name;
  }

  ASSERT_EQ(client->dataDefinitions.size(), 2u);
  const auto& aileron = client->dataDefinitions.at(events::kAileronTrimDefinition);
  const auto& rudder = client->dataDefinitions.at(events::kRudderTrimDefinition);
  ASSERT_EQ(aileron.size(), 1u);
  ASSERT_EQ(rudder.size(), 1u);
  EXPECT_EQ(aileron[0].name, "AILERON TRIM PCT");
  EXPECT_EQ(rudder[0].name, "RUDDER TRIM PCT");
  for (const auto& datum : {aileron[0], rudder[0]}) {
    EXPECT_EQ(datum.units, "Percent");
    EXPECT_EQ(datum.type, SIMCONNECT_DATATYPE_FLOAT64);
    EXPECT_EQ(datum.epsilon, 0.0f);
    EXPECT_EQ(datum.datumId, SIMCONNECT_UNUSED);
  }

  AircraftVariable trim;
  trim.lookup("ELEVATOR TRIM INDICATOR", "position", 0);
  EXPECT_EQ(state.elevatorTrimIndicator.variableEnum(), trim.variableEnum());
  EXPECT_EQ(state.elevatorTrimIndicator.unitsEnum(), trim.unitsEnum());
}

// The custom inputs come first; each id is mapped before it joins the
// group; the trim definitions stand between the primer and the trim axis.
TEST_F(EventMapTest, RegistrationKeepsItsOrder) {
  identify(4);
  auto plane = makePlane();
  simconnect_host::clearCalls();
  plane->registerEvents(openConnection());

  std::vector<std::string> order;  // "map ID", "add ID", "define N"
  for (const auto& call : simconnect_host::calls()) {
    if (call.function == "SimConnect_MapClientEventToSimEvent")
      order.push_back("map " + call.args[0]);
    if (call.function == "SimConnect_AddClientEventToNotificationGroup")
      order.push_back("add " + call.args[1]);
    if (call.function == "SimConnect_AddToDataDefinition")
      order.push_back("define " + call.args[0]);
  }
  std::vector<std::string> expected;
  for (auto range : {events::kCustomAxisEvents, events::kCustomKeyEvents}) {
    for (EventId id = range.first; id <= range.last; ++id) {
      expected.push_back("map " + std::to_string(id));
      expected.push_back("add " + std::to_string(id));
    }
  }
  for (std::size_t i = 0; i < kHostEventMap.size(); ++i) {
    if (i == events::kTrimDefinitionsBefore) {
      expected.push_back("define 0");
      expected.push_back("define 1");
    }
    if (!mappedInThisBuild(kHostEventMap[i])) continue;
    expected.push_back("map " + std::to_string(kHostEventMap[i].id));
    expected.push_back("add " + std::to_string(kHostEventMap[i].id));
  }
  EXPECT_EQ(order, expected);
}

// Through the stand-in: a masked event reaches only the gauge, an observed
// one the host as well.
TEST_F(EventMapTest, MaskedEventsAreHeldBackFromTheHost) {
  identify(4);
  auto plane = makePlane();
  HANDLE connection = openConnection();
  plane->registerEvents(connection);
  SimConnect_SetNotificationGroupPriority(connection, events::kEventsGroup,
                                          SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE);
  struct Case {
    const char* event;
    bool hostActs;
  };
  const Case cases[] = {
    {"BRAKES", false},
    {"PARKING_BRAKES", true},
    {"SPOILERS_TOGGLE", false},
    {"NEXT_VIEW", true},
    {"AXIS_MIXTURE_SET", false},
#if QEV_HOST_32BIT
    {"MAGNETO_SET", true},
    {"AXIS_MIXTURE2_SET", true}
  };
#else
    {"MAGNETO_SET", true},
    {"AXIS_MIXTURE2_SET", false}
  };
#endif
  for (const auto& c : cases) {
    const auto outcome = simconnect_host::sendControlEvent(c.event, 0);
    EXPECT_EQ(outcome.hostActs, c.hostActs) << c.event;
  }
}

}  // namespace
