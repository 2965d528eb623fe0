// Records reach a client only when the host pumps, only while it is open
// and served, and safely whatever its dispatch procedure does meanwhile.
#include "tests/simconnect/test_client.h"

using namespace simconnect_host;

// Sends queue records without delivering them; the count covers the open record queued at
// connection, the control event and the system event.
TEST_F(StandInTest, RecordsWaitForThePump) {
  TestClient events("events");
  events.watch(7, "THROTTLE_SET");
  SimConnect_SubscribeToSystemEvent(events.handle, 4, "4sec");
  sendControlEvent("THROTTLE_SET", 123);
  sendSystemEvent("4sec");
  EXPECT_TRUE(events.records.empty());
  EXPECT_EQ(client("events")->queuedMessages, 3u);  // the open record too

  pump();
  ASSERT_EQ(events.records.size(), 3u);
  // Records arrive in queue order, so the open record comes first.
  EXPECT_EQ(events.records[0].id(), SIMCONNECT_RECV_ID_OPEN);
  auto event = events.events().at(0);
  EXPECT_EQ(event.uEventID, 7u);
  EXPECT_EQ(event.dwData, 123u);
  // A control event carries the group it was routed through, here group 0.
  EXPECT_EQ(event.uGroupID, 0u);
  EXPECT_EQ(events.records[1].size, sizeof(SIMCONNECT_RECV_EVENT));
  // The system event subscribed as id 4 is the second event record.
  EXPECT_EQ(events.events().at(1).uEventID, 4u);
  EXPECT_EQ(client("events")->queuedMessages, 0u);
}

// The handle is opened directly with no dispatch procedure, so pump has nothing to hand records
// to: the open record and the state answer, given at once because the state was set first, both
// stay queued.
TEST_F(StandInTest, RecordsQueuedBeforeTheDispatchProcedureWaitForIt) {
  HANDLE handle = nullptr;
  ASSERT_EQ(SimConnect_Open(&handle, "storage", nullptr, 0, nullptr, 0), S_OK);
  setSystemState("AircraftLoaded", "C:\\a\\aircraft.cfg");
  SimConnect_RequestSystemState(handle, 2, "AircraftLoaded");
  pump();
  EXPECT_EQ(client("storage")->queuedMessages, 2u);
}

TEST_F(StandInTest, EveryCallIsRecordedInOrderWithArgumentsAndData) {
  TestClient avs("AVarSetter");
  SimConnect_AddToDataDefinition(avs.handle, 3, "FUEL TANK LEFT MAIN QUANTITY", "gallons",
                                 SIMCONNECT_DATATYPE_FLOAT64, 0, SIMCONNECT_UNUSED);
  double value = 12.5;
  SimConnect_SetDataOnSimObject(avs.handle, 3, SIMCONNECT_OBJECT_ID_USER, 0, 0, sizeof value,
                                &value);
  char text[] = "Custom Shortcuts Disabled";
  SimConnect_Text(avs.handle, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, 5.0f, 373, sizeof text, text);

  // Five records: the open, the dispatch call the test client makes, then the three calls above.
  auto all = calls();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0].function, "SimConnect_Open");
  // Null pointers are recorded as the word null, and counts as decimal numbers.
  EXPECT_EQ(all[0].args, (std::vector<std::string>{"AVarSetter", "null", "0", "null", "0"}));
  // The data type is recorded by number, and SIMCONNECT_UNUSED as its unsigned value 4294967295.
  EXPECT_EQ(all[2].args, (std::vector<std::string>{"3", "FUEL TANK LEFT MAIN QUANTITY", "gallons",
                                                   "4", "0", "4294967295"}));
  EXPECT_EQ(all[3].function, "SimConnect_SetDataOnSimObject");
  // The data block is copied into the record, so the sent double can be read back from it.
  ASSERT_EQ(all[3].bytes.size(), sizeof value);
  double recorded;
  std::memcpy(&recorded, all[3].bytes.data(), sizeof recorded);
  EXPECT_EQ(recorded, 12.5);
  // The text type appears as 257, then duration 5, event 373 and 26, the length of the
  // 25-character text plus its terminator.
  EXPECT_EQ(all[4].args, (std::vector<std::string>{"257", "5", "373", "26", "set"}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(all[4].bytes.data())), text);
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].client, "AVarSetter");
    EXPECT_EQ(all[i].result, S_OK) << all[i].function;
    // Sequence numbers start at 1 after the fixture's reset.
    EXPECT_EQ(all[i].sequence, i + 1);
  }
}

// Each of six operations is tried on a null handle, an unknown one and a closed one: every call
// fails yet is recorded, and it names a client only when the handle was once known.
TEST_F(StandInTest, CallsOnNullUnknownOrClosedHandlesFailAndAreRecorded) {
  TestClient closed("events");
  ASSERT_EQ(SimConnect_Close(closed.handle), S_OK);
  HANDLE unknown = reinterpret_cast<HANDLE>(0x1234);
  struct Case {
    HANDLE handle;
    const char* client;
  } cases[] = {{nullptr, ""}, {unknown, ""}, {closed.handle, "events"}};
  using Call = HRESULT (*)(HANDLE);
  Call operations[] = {
      [](HANDLE h) { return SimConnect_Close(h); },
      [](HANDLE h) { return SimConnect_MapClientEventToSimEvent(h, 1, "GEAR_UP"); },
      [](HANDLE h) { return SimConnect_TransmitClientEvent(h, 0, 1, 0, 0, 0); },
      [](HANDLE h) { return SimConnect_SubscribeToSystemEvent(h, 1, "4sec"); },
      [](HANDLE h) { return SimConnect_RequestSystemState(h, 1, "AircraftLoaded"); },
      [](HANDLE h) {
        return SimConnect_Text(h, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, 1, 0, 0, nullptr);
      },
  };
  for (const auto& c : cases) {
    for (auto operation : operations) {
      // Clearing before each operation makes the single record checked belong to this call.
      clearCalls();
      EXPECT_TRUE(FAILED(operation(c.handle)));
      auto recorded = calls();
      ASSERT_EQ(recorded.size(), 1u);
      EXPECT_TRUE(FAILED(recorded[0].result));
      EXPECT_EQ(recorded[0].client, c.client);
    }
  }
  // Failed calls on the closed handle change nothing: it stays closed with no system event
  // subscribed.
  EXPECT_FALSE(client("events")->open);
  EXPECT_TRUE(client("events")->systemEvents.empty());
}

TEST_F(StandInTest, FailOpenRefusesThatClientNameOnly) {
  failOpen("storage");
  // A non-null start value shows that a refused open writes null back to the handle.
  HANDLE handle = reinterpret_cast<HANDLE>(0x1);
  EXPECT_TRUE(FAILED(SimConnect_Open(&handle, "storage", nullptr, 0, nullptr, 0)));
  EXPECT_EQ(handle, nullptr);
  // A refused open leaves no client of that name behind.
  EXPECT_FALSE(client("storage"));
  TestClient events("events");
  EXPECT_NE(events.handle, nullptr);

  failOpen("storage", false);
  TestClient storage("storage");
  EXPECT_NE(storage.handle, nullptr);
  EXPECT_NE(storage.handle, events.handle);
  // The refused open is still the first call in the history, named and failed.
  auto all = calls();
  EXPECT_EQ(all[0].client, "storage");
  EXPECT_TRUE(FAILED(all[0].result));
}

// Handles differ even across a reset, so a handle from before it fails afterwards.
TEST_F(StandInTest, HandlesAreNeverReused) {
  HANDLE first = nullptr;
  SimConnect_Open(&first, "events", nullptr, 0, nullptr, 0);
  SimConnect_Close(first);
  reset();
  TestClient again("events");
  EXPECT_NE(again.handle, first);
  EXPECT_TRUE(FAILED(SimConnect_Close(first)));
}

TEST_F(StandInTest, EventsSentWhileTheLinkIsDownAreLost) {
  TestClient storage("storage");
  TestClient events("events");
  for (auto* c : {&storage, &events}) SimConnect_SubscribeToSystemEvent(c->handle, 4, "4sec");
  sendSystemEvent("4sec");  // queued, then lost with the link
  // Taking storage's link down drops its queued event and loses the one sent next; events, still
  // up, receives both.
  setLinkUp(false, "storage");
  sendSystemEvent("4sec");
  pump();
  EXPECT_EQ(storage.count(4), 0);
  EXPECT_EQ(events.count(4), 2);
  // While the link is down the client's calls fail too.
  EXPECT_TRUE(FAILED(SimConnect_SubscribeToSystemEvent(storage.handle, 1, "FlightSaved")));

  setLinkUp(true, "storage");
  sendSystemEvent("4sec");
  pump();
  EXPECT_EQ(storage.count(4), 1);

  // A reconnect makes a new connection, which the host serves again.
  setLinkUp(false);
  EXPECT_EQ(SimConnect_Close(storage.handle), S_OK);
  TestClient reopened("storage");
  SimConnect_SubscribeToSystemEvent(reopened.handle, 4, "4sec");
  sendSystemEvent("4sec");
  pump();
  EXPECT_EQ(reopened.count(4), 1);
  EXPECT_EQ(events.count(4), 3);  // down since the last link change
}

// On the first event the procedure opens a second client of the same name and closes its own
// handle, so the two later queued events are never delivered to it.
TEST_F(StandInTest, DispatchProcedureMayCloseItsOwnHandleOrOpenAnotherDuringThePump) {
  TestClient events("events");
  SimConnect_SubscribeToSystemEvent(events.handle, 4, "4sec");
  HANDLE opened = nullptr;
  events.onRecord = [&](const ReceivedRecord& record) {
    if (record.id() != SIMCONNECT_RECV_ID_EVENT) return;
    SimConnect_Open(&opened, "events", nullptr, 0, nullptr, 0);
    SimConnect_Close(events.handle);
  };
  for (int i = 0; i < 3; ++i) sendSystemEvent("4sec");
  pump();
  EXPECT_EQ(events.count(4), 1);
  // clients() keeps the closed client first; looked up by name, the newer, open one is found.
  EXPECT_FALSE(clients().front().open);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(client("events")->open);
  EXPECT_EQ(client("events")->queuedMessages, 1u);  // its open record waits for the next pump
}

// Observers run in call order: the call records first, then the host action the transmit causes.
TEST_F(StandInTest, ObserversSeeCallsThenHostActionsAndMayCallBack) {
  std::vector<std::string> seen;
  setCallObserver([&](const CallRecord& call) {
    seen.push_back(call.function);
    calls();  // the lock is not held
  });
  setHostActionObserver([&](const HostAction& action) { seen.push_back(action.eventName); });
  TestClient events("events");
  SimConnect_MapClientEventToSimEvent(events.handle, 1, "GEAR_DOWN");
  SimConnect_TransmitClientEvent(events.handle, 0, 1, 0, 0, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"SimConnect_Open", "SimConnect_CallDispatch",
                                            "SimConnect_MapClientEventToSimEvent",
                                            "SimConnect_TransmitClientEvent", "GEAR_DOWN"}));
}
