// System events, system-state requests, client data and weather requests.
#include "tests/simconnect/test_client.h"

using namespace simconnect_host;

// Each system event kind arrives in its own record type: SimStart as a plain event, FlightSaved
// with a file name, and Frame as a frame record.
TEST_F(StandInTest, SystemEventsUseTheRecordTheirKindCarries) {
  TestClient storage("storage");
  SimConnect_SubscribeToSystemEvent(storage.handle, 0, "SimStart");
  SimConnect_SubscribeToSystemEvent(storage.handle, 1, "FlightSaved");
  SimConnect_SubscribeToSystemEvent(storage.handle, 3, "Frame");
  // Event names match regardless of case.
  sendSystemEvent("simstart");
  sendSystemEvent("FlightSaved", "C:\\Flights\\a.FLT");
  // A 300-character name must be cut to fit the record's file-name buffer.
  sendSystemEvent("FlightSaved", std::string(300, 'x'));
  sendSystemEvent("Frame");
  SimConnect_UnsubscribeFromSystemEvent(storage.handle, 0);
  // This is sent after the unsubscribe, so only the first SimStart arrives.
  sendSystemEvent("SimStart");
  pump();

  auto plain = storage.of(SIMCONNECT_RECV_ID_EVENT);
  ASSERT_EQ(plain.size(), 1u);
  // System events belong to no notification group, so the group id reads SIMCONNECT_UNUSED.
  EXPECT_EQ(plain[0].as<SIMCONNECT_RECV_EVENT>().uGroupID, SIMCONNECT_UNUSED);
  auto saved = storage.of(SIMCONNECT_RECV_ID_EVENT_FILENAME);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].size, sizeof(SIMCONNECT_RECV_EVENT_FILENAME));
  auto first = saved[0].as<SIMCONNECT_RECV_EVENT_FILENAME>();
  EXPECT_EQ(first.uEventID, 1u);
  EXPECT_STREQ(first.szFileName, "C:\\Flights\\a.FLT");
  auto cut = saved[1].as<SIMCONNECT_RECV_EVENT_FILENAME>();
  // 259 characters plus the terminator fill the buffer.
  EXPECT_EQ(std::string(cut.szFileName), std::string(259, 'x'));
  auto frame = storage.of(SIMCONNECT_RECV_ID_EVENT_FRAME);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].as<SIMCONNECT_RECV_EVENT_FRAME>().uEventID, 3u);
}

// Requests for a state not yet known wait; setting the state answers them, and a request for a
// known state is answered at once.
TEST_F(StandInTest, SystemStateRequestsWaitForTheAnswerThenAreAnsweredAtOnce) {
  TestClient storage("storage");
  SimConnect_RequestSystemState(storage.handle, 2, "AircraftLoaded");
  SimConnect_RequestSystemState(storage.handle, 7, "DialogMode");
  pump();
  EXPECT_TRUE(storage.of(SIMCONNECT_RECV_ID_SYSTEM_STATE).empty());
  EXPECT_EQ(client("storage")->pendingStateRequests.size(), 2u);

  const std::string path = "SimObjects\\Airplanes\\Ostrane\\aircraft.cfg";
  // The lower-case state name answers the pending AircraftLoaded request 2, while DialogMode
  // request 7 stays pending.
  setSystemState("aircraftloaded", path);
  SimConnect_RequestSystemState(storage.handle, 3, "AircraftLoaded");
  // A 400-character value is cut to 259, as file names are.
  setSystemState("Sim", std::string(400, 'y'));
  SimConnect_RequestSystemState(storage.handle, 4, "Sim");
  pump();

  auto answers = storage.of(SIMCONNECT_RECV_ID_SYSTEM_STATE);
  ASSERT_EQ(answers.size(), 3u);
  DWORD ids[] = {2, 3, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    auto answer = answers[i].as<SIMCONNECT_RECV_SYSTEM_STATE>();
    EXPECT_EQ(answer.dwRequestID, ids[i]);
    EXPECT_EQ(answer.dwSize, sizeof answer);
    EXPECT_EQ(std::string(answer.szString), i < 2 ? path : std::string(259, 'y'));
  }
  auto pending = client("storage")->pendingStateRequests;
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending.at(7), "DialogMode");
}

// Definition 0 picks 4 bytes at offset 2 and 4 at offset 8; an entry at offset 8000 with size
// 0xFFFFFFFF is refused. Both requests use definition 0: request 0 once, request 1 on every set.
TEST_F(StandInTest, ClientDataIsCutByTheRequestsDefinition) {
  TestClient storage("storage");
  SimConnect_MapClientDataNameToID(storage.handle, "Qev.HelperService", 0);
  SimConnect_AddToClientDataDefinition(storage.handle, 0, 2, 4, 0, SIMCONNECT_UNUSED);
  SimConnect_AddToClientDataDefinition(storage.handle, 0, 8, 4, 0, SIMCONNECT_UNUSED);
  EXPECT_TRUE(FAILED(SimConnect_AddToClientDataDefinition(storage.handle, 1, 8000, 0xFFFFFFFF, 0,
                                                          SIMCONNECT_UNUSED)));
  SimConnect_RequestClientData(storage.handle, 0, 0, 0, SIMCONNECT_CLIENT_DATA_PERIOD_ONCE, 0, 0, 0,
                               0);
  SimConnect_RequestClientData(storage.handle, 0, 1, 0, SIMCONNECT_CLIENT_DATA_PERIOD_ON_SET, 0, 0,
                               0, 0);

  // Ten bytes 0 to 9 give bytes 2 to 5, then 8 and 9, then two zeros past the end: 2 3 4 5 8 9 0
  // 0.
  sendClientData("qev.helperservice", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Data for an area this client never mapped does not reach it at all.
  sendClientData("Other.Area", {1});
  // Three bytes 9 9 9 leave only offset 2 inside the block, so request 1 gets 9 followed by seven
  // zeros.
  sendClientData("Qev.HelperService", {9, 9, 9});
  pump();

  auto replies = storage.of(SIMCONNECT_RECV_ID_CLIENT_DATA);
  ASSERT_EQ(replies.size(), 3u);  // the ONCE request answered once, the other twice
  auto reply = replies[0].as<SIMCONNECT_RECV_CLIENT_DATA>();
  EXPECT_EQ(reply.dwRequestID, 0u);
  EXPECT_EQ(reply.dwDefineCount, 2u);
  // The record's last field is the first DWORD of data, so the header is the struct size minus
  // that DWORD, and each reply is the header plus the 8 defined bytes.
  constexpr std::size_t header = sizeof(SIMCONNECT_RECV_CLIENT_DATA) - sizeof(DWORD);
  EXPECT_EQ(reply.dwSize, header + 8);
  EXPECT_EQ(replies[0].size, header + 8);
  std::vector<std::uint8_t> block(replies[0].bytes.begin() + header, replies[0].bytes.end());
  EXPECT_EQ(block, (std::vector<std::uint8_t>{2, 3, 4, 5, 8, 9, 0, 0}));
  EXPECT_EQ(replies[2].as<SIMCONNECT_RECV_CLIENT_DATA>().dwRequestID, 1u);
  std::vector<std::uint8_t> later(replies[2].bytes.begin() + header, replies[2].bytes.end());
  EXPECT_EQ(later, (std::vector<std::uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}));  // past the end: 0
  // The ONCE request is dropped after its answer, so only the on-set request remains.
  EXPECT_EQ(client("storage")->clientDataRequests.size(), 1u);

  // A request on an area that already has contents is answered at once.
  SimConnect_RequestClientData(storage.handle, 0, 5, 0, SIMCONNECT_CLIENT_DATA_PERIOD_ONCE, 0, 0, 0,
                               0);
  pump();
  ASSERT_EQ(storage.of(SIMCONNECT_RECV_ID_CLIENT_DATA).size(), 4u);
  EXPECT_EQ(
      storage.of(SIMCONNECT_RECV_ID_CLIENT_DATA)[3].as<SIMCONNECT_RECV_CLIENT_DATA>().dwRequestID,
      5u);
}

// Two requests with the same id 6 are answered by one observation, and a later observation finds
// nothing pending.
TEST_F(StandInTest, WeatherObservationAnswersEachPendingRequestOnce) {
  TestClient sound("Qev sound");
  SimConnect_WeatherRequestObservationAtNearestStation(sound.handle, 6, 51.5f, -0.1f);
  SimConnect_WeatherRequestObservationAtNearestStation(sound.handle, 6, 51.5f, -0.1f);
  const std::string metar = "EGLL 121250Z 24012KT 9999 FEW020CU BKN040 15/09 Q1012";
  sendWeatherObservation(metar);
  sendWeatherObservation("LATER 000000Z");
  pump();

  auto observations = sound.of(SIMCONNECT_RECV_ID_WEATHER_OBSERVATION);
  ASSERT_EQ(observations.size(), 1u);
  const auto& record = observations[0];
  // The header is the base record plus the request id; the record size adds the text and its
  // terminating NUL.
  constexpr std::size_t header = sizeof(SIMCONNECT_RECV) + sizeof(DWORD);
  EXPECT_EQ(record.as<SIMCONNECT_RECV>().dwSize, header + metar.size() + 1);
  EXPECT_EQ(record.size, header + metar.size() + 1);
  EXPECT_EQ(record.as<SIMCONNECT_RECV_WEATHER_OBSERVATION>().dwRequestID, 6u);
  EXPECT_EQ(record.bytes.back(), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.bytes.data()) + header), metar);
}
