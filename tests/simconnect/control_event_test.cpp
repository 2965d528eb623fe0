// Control events: who receives them, in which order, and whether the host
// still acts on them.
#include "tests/simconnect/test_client.h"

using namespace simconnect_host;

namespace {

// Shorthands for the two group priorities the cases compare; in SimConnect a lower number is a
// higher priority, so kMaskable + 1 is just below the highest maskable one.
constexpr DWORD kMaskable = SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE;
constexpr DWORD kDefault = SIMCONNECT_GROUP_PRIORITY_DEFAULT;

// One routing scenario: the first client's priority and maskable flag, the second client's
// priority, the expected deliveries as client:event id in order, and whether the host still acts.
struct MaskingCase {
  const char* what;
  DWORD firstPriority;
  bool firstMaskable;
  DWORD secondPriority;
  std::vector<std::string> deliveries;  // in order
  bool hostActs;
};

}  // namespace

TEST_F(StandInTest, MaskingAndPriorities) {
  // Masking needs a maskable event at the highest maskable priority or above, and it hides the
  // event only from lower-priority clients and the host; a client at equal or higher priority
  // still receives it.
  const MaskingCase cases[] = {
      {"maskable at the highest maskable priority", kMaskable, true, kDefault, {"first:5"}, false},
      {"non-maskable passes on", kMaskable, false, kDefault, {"first:5", "second:9"}, true},
      {"default priority does not mask", kDefault, true, kDefault, {"first:5", "second:9"}, true},
      {"just below the highest maskable",
       kMaskable + 1,
       true,
       kDefault,
       {"first:5", "second:9"},
       true},
      {"a higher client still gets it first",
       kMaskable,
       true,
       SIMCONNECT_GROUP_PRIORITY_HIGHEST,
       {"second:9", "first:5"},
       false},
      {"equal priority is not masked", kMaskable, true, kMaskable, {"first:5", "second:9"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // reset drops history keeping, so it is switched back on for each case; hostActions needs it.
    reset();
    keepHistory();
    deliveryLog().clear();
    TestClient first("first");
    TestClient second("second");
    first.watch(5, "THROTTLE_SET", 0, c.firstMaskable, c.firstPriority);
    // The second client maps the lower-case name in group 2, showing that event names match
    // regardless of case.
    second.watch(9, "throttle_set", 2, false, c.secondPriority);

    // deliveredTo is known at send time, while the delivery log fills only when pump runs the
    // dispatch procedures.
    auto outcome = sendControlEvent("THROTTLE_SET", 42);
    pump();
    EXPECT_EQ(deliveryLog(), c.deliveries);
    EXPECT_EQ(outcome.deliveredTo, static_cast<int>(c.deliveries.size()));
    EXPECT_EQ(outcome.hostActs, c.hostActs);
    EXPECT_EQ(hostActions().size(), c.hostActs ? 1u : 0u);
  }
}

// A mapping alone receives nothing; the host still acts and records itself as the source.
TEST_F(StandInTest, OnlyEventsInANotificationGroupAreDelivered) {
  TestClient events("events");
  SimConnect_MapClientEventToSimEvent(events.handle, 5, "FLAPS_UP");
  auto outcome = sendControlEvent("FLAPS_UP", 0);
  EXPECT_EQ(outcome.deliveredTo, 0);
  EXPECT_TRUE(outcome.hostActs);
  ASSERT_EQ(hostActions().size(), 1u);
  EXPECT_EQ(hostActions()[0].source, "host");

  // Adding it twice to its group does not deliver it twice; another group is refused.
  SimConnect_AddClientEventToNotificationGroup(events.handle, 0, 5, false);
  SimConnect_AddClientEventToNotificationGroup(events.handle, 0, 5, true);
  EXPECT_TRUE(FAILED(SimConnect_AddClientEventToNotificationGroup(events.handle, 1, 5, false)));
  EXPECT_EQ(sendControlEvent("FLAPS_UP", 0).deliveredTo, 1);
  pump();
  // One record, not two, confirms the repeated add left a single membership.
  EXPECT_EQ(events.count(5), 1);
}

// The sender's own maskable group at the highest maskable priority neither delivers the event back
// to it nor stops the host from acting; the watcher receives it under its own id 8 with the data
// sent.
TEST_F(StandInTest, TransmittedEventsReachTheHostAndOthersButNeverTheSender) {
  TestClient events("events");
  TestClient watcher("watcher");
  events.watch(5, "MIXTURE_SET", 0, true, kMaskable);
  watcher.watch(8, "MIXTURE_SET");
  // Mapped to an empty name, event 200 is a custom one: it transmits without failing but causes no
  // host action, while unmapped event 99 fails.
  SimConnect_MapClientEventToSimEvent(events.handle, 200, "");  // custom

  EXPECT_EQ(SimConnect_TransmitClientEvent(events.handle, 0, 5, 7000, 0, 0), S_OK);
  EXPECT_EQ(SimConnect_TransmitClientEvent(events.handle, 0, 200, 1, 0, 0), S_OK);
  EXPECT_TRUE(FAILED(SimConnect_TransmitClientEvent(events.handle, 0, 99, 1, 0, 0)));
  pump();

  EXPECT_TRUE(events.events().empty());
  ASSERT_EQ(watcher.events().size(), 1u);
  EXPECT_EQ(watcher.events()[0].uEventID, 8u);
  EXPECT_EQ(watcher.events()[0].dwData, 7000u);
  auto actions = hostActions();
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].eventName, "MIXTURE_SET");
  EXPECT_EQ(actions[0].data, 7000u);
  EXPECT_EQ(actions[0].source, "events");
  auto all = calls();
  EXPECT_EQ(all[all.size() - 2].args, (std::vector<std::string>{"0", "200", "1", "0", "0"}));
}

// Closing removes the client from routing, so its maskable group can no longer hide the event from
// the host.
TEST_F(StandInTest, ClosedClientsNeitherReceiveNorMask) {
  TestClient events("events");
  events.watch(5, "GEAR_UP", 0, true, kMaskable);
  SimConnect_Close(events.handle);
  auto outcome = sendControlEvent("GEAR_UP", 0);
  EXPECT_EQ(outcome.deliveredTo, 0);
  EXPECT_TRUE(outcome.hostActs);
}

// A client's set-up may change after an event was first routed: a new
// mapping, a new group member or a new priority counts from the next event.
TEST_F(StandInTest, RoutingFollowsSetUpChangesAfterTheFirstEvent) {
  // Trace: event 1 reaches first only, since second's mapping is in no group; event 2 reaches
  // both; event 3 is masked by second, now at the highest maskable priority, so first and the host
  // miss it; event 4 reaches first under ids 5 and 6 but counts as one delivery; event 5 reaches
  // second's remapped id 9.
  TestClient first("first");
  TestClient second("second");
  first.watch(5, "FLAPS_DOWN");
  SimConnect_MapClientEventToSimEvent(second.handle, 9, "flaps_down");
  EXPECT_EQ(sendControlEvent("FLAPS_DOWN", 1).deliveredTo, 1);

  SimConnect_AddClientEventToNotificationGroup(second.handle, 0, 9, true);
  EXPECT_EQ(sendControlEvent("FLAPS_DOWN", 2).deliveredTo, 2);

  SimConnect_SetNotificationGroupPriority(second.handle, 0, kMaskable);
  // The mixed-case name still routes as FLAPS_DOWN.
  auto masked = sendControlEvent("Flaps_Down", 3);
  EXPECT_EQ(masked.deliveredTo, 1);
  EXPECT_FALSE(masked.hostActs);

  SimConnect_MapClientEventToSimEvent(second.handle, 9, "FLAPS_UP");
  SimConnect_MapClientEventToSimEvent(first.handle, 6, "FLAPS_DOWN");
  SimConnect_AddClientEventToNotificationGroup(first.handle, 0, 6, false);
  EXPECT_EQ(sendControlEvent("FLAPS_DOWN", 4).deliveredTo, 1);
  EXPECT_EQ(sendControlEvent("FLAPS_UP", 5).deliveredTo, 1);
  pump();

  EXPECT_EQ(first.count(5), 3);
  EXPECT_EQ(first.count(6), 1);
  EXPECT_EQ(second.count(9), 3);
  std::vector<DWORD> secondData;
  for (const auto& event : second.events())
    if (event.uEventID == 9) secondData.push_back(event.dwData);
  // Second got events 2, 3 and 5, while first got 1, 2 and 4 under id 5.
  EXPECT_EQ(secondData, (std::vector<DWORD>{2, 3, 5}));
}
