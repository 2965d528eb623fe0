/*
 * Exercises the storage gauge end to end through the store fixture and its simulated SimConnect
 * host: the calls install makes, the countdown before the one-time load, the watchdog that
 * reconnects after silence, the heartbeat autosave, flight saves with their companion files, the
 * helper service's flight path, livery reading and what kill writes. The fixture below turns the
 * host's call history into space-joined texts and gathers file actions into fileEvents as
 * action-and-filename texts, so each test compares plain string lists. fourSeconds queues
 * heartbeats and then delivers them together, and frames(count, seconds) advances the clock that
 * the watchdog reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include "platform/os/file_trace.h"
#include "store/flight_file_names.h"
#include "tests/store/store_fixture.h"

namespace {

// Joins the function name and each argument with single spaces, e.g.
// "SimConnect_SubscribeToSystemEvent 0 SimStart"; every expected call list in these tests is
// written in this form.
std::string callText(const simconnect_host::CallRecord& call) {
  std::string text = call.function;
  for (const auto& arg : call.args) text += " " + arg;
  return text;
}

class StorageGaugeTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    setAircraft(1, 11);  // Corrin, CorrinALog.dat
    // From here on the fixture gathers file actions into fileEvents, which the tests compare as
    // texts such as "written CorrinALog.dat".
    recordFileEvents();
  }

  // Every call on the "storage" connection from the given position on.
  std::vector<std::string> storageCallsFrom(std::size_t first) const {
    std::vector<std::string> texts;
    auto all = simconnect_host::calls();
    for (std::size_t i = first; i < all.size(); ++i) {
      // SimConnect_Open is kept by its function name and calls with no client are kept too,
      // besides those on the "storage" client.
      if (all[i].client == "storage" || all[i].function == "SimConnect_Open" ||
          all[i].client.empty()) {
        texts.push_back(callText(all[i]));
      }
    }
    return texts;
  }
  // Taken before an action so that storageCallsFrom can return only the calls that action made.
  std::size_t callCount() const { return simconnect_host::calls().size(); }

  int count(const std::string& fileEvent) const {
    return static_cast<int>(std::count(fileEvents.begin(), fileEvents.end(), fileEvent));
  }
  // Each reconnect shows one SimConnect_Text notice, so this count is the number of reconnects the
  // watchdog made.
  int notices() const { return static_cast<int>(storageCalls("SimConnect_Text").size()); }

  // All `count` heartbeats are queued first and reach the gauge in a single delivery.
  void fourSeconds(int count) {
    for (int i = 0; i < count; ++i) simconnect_host::sendSystemEvent("4sec");
    deliver();
  }
};

TEST_F(StorageGaugeTest, InstallSetsUpItsConnectionAndNames) {
  store().install();
  const std::vector<std::string> expected = {
      "SimConnect_Open storage null 0 null 0",
      "SimConnect_SubscribeToSystemEvent 0 SimStart",
      "SimConnect_SubscribeToSystemEvent 1 FlightSaved",
      "SimConnect_SubscribeToSystemEvent 3 Frame",
      "SimConnect_SubscribeToSystemEvent 4 4sec",
      "SimConnect_RequestSystemState 2 AircraftLoaded",
      "SimConnect_CallDispatch set null",
      "SimConnect_MapClientDataNameToID Qev.HelperService 0",
      "SimConnect_AddToClientDataDefinition 0 0 260 0 4294967295",
      "SimConnect_RequestClientData 0 0 0 1 0 0 0 0",
  };
  auto calls = storageCallsFrom(0);
  // Ten opening calls, then two calls for each of the sixteen radio events (map, then add to
  // group), and nothing after them.
  ASSERT_GE(calls.size(), expected.size() + 32);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
  // Then the sixteen radio events, each into group 0, not maskable.
  EXPECT_EQ(calls[expected.size()], "SimConnect_MapClientEventToSimEvent 65708 NAV1_RADIO_SET");
  EXPECT_EQ(calls[expected.size() + 1], "SimConnect_AddClientEventToNotificationGroup 0 65708 0");
  EXPECT_EQ(calls.size(), expected.size() + 32);

  // "MaintLogDisabled" and "Version" first, then the companion's variable,
  // the log's and the global settings'.
  const char* order[] = {"MaintLogDisabled", "Version",      "CarbFilterOnSwitch", "EngineHours1",
                         "TheLast",          "SoundEffects", "AutoHydraulicPump"};
  // Starting at 0, the check that each id is greater than the previous one proves the registration
  // order and that no id is 0.
  std::uint32_t previous = 0;
  for (const char* name : order) {
    auto id = host.find(name);
    ASSERT_TRUE(id) << name;
    EXPECT_GT(*id, previous) << name;
    previous = *id;
  }
}

// By the expected values, the count falls on every frame down to 5 by frame 20, then only on
// frames where AircraftID is nonzero, and the load comes on the frame after it reaches 0. Known
// from frame 40: 4 at 40, 0 at 44, load at 45. Known on 21 and 22 only: it stops at 3. The count
// is never reset by a frame without the aircraft.
TEST_F(StorageGaugeTest, CountdownWaitsForTheAircraftBeforeTheLoad) {
  const struct {
    const char* name;
    std::function<bool(int frame)> aircraftKnown;
    int loadFrame;  // 0: no load within 100 frames
    std::int32_t countdownAtEnd;
  } cases[] = {
      {"known from the first frame", [](int) { return true; }, 26, 0},
      {"known from frame 40", [](int frame) { return frame >= 40; }, 45, 0},
      {"known on frames 21 and 22 only", [](int frame) { return frame == 21 || frame == 22; }, 0,
       3},
      {"known on frames 23 to 25, then from frame 35",
       [](int frame) { return (frame >= 23 && frame <= 25) || frame >= 35; }, 37, 0},
  };
  for (const auto& c : cases) {
    resetStore();
    store().install();
    int loadFrame = 0;
    // The loop stops at the first frame that finds the store loaded, so the countdown read
    // afterwards is the value at the load, or after 100 frames.
    for (int frame = 1; frame <= 100 && loadFrame == 0; ++frame) {
      host.set("AircraftID", c.aircraftKnown(frame) ? 1 : 0);
      store().update();
      if (store().loaded()) loadFrame = frame;
    }
    EXPECT_EQ(loadFrame, c.loadFrame) << c.name;
    EXPECT_EQ(store().countdown(), c.countdownAtEnd) << c.name;
  }
}

// The files are read on the load's frame; the backups follow on the save
// queue and still take the log as the previous run left it.
TEST_F(StorageGaugeTest, OneTimeLoadReadsEveryFileInOrderThenTakesBackups) {
  const auto family = familyFolder("Corrin");
  std::filesystem::create_directories(family);
  // The sizes are the ones each loader takes: a 3232-byte log, a 72-byte radio file, 24 bytes of
  // global settings and an 808-byte companion. The one-byte bak1 can be told apart after the
  // rotation.
  writeBytes(family / "CorrinALog.dat", std::vector<std::uint8_t>(3232, 0));
  writeBytes(family / "CorrinALog.dat.bak1", {1});
  writeBytes(family / "CorrinALog.dat.f", std::vector<std::uint8_t>(72, 0));
  writeBytes(documents() / "Qev" / "FSXOstrane.dat", std::vector<std::uint8_t>(24, 0));
  writeBytes(folder.path() / "Evening.qev", std::vector<std::uint8_t>(808, 0));
  // The helper service names the flight being loaded.
  const std::string flight = folder.path().string() + "\\Evening.FLT";
  std::vector<std::uint8_t> area(flight.begin(), flight.end());
  area.resize(260, 0);
  // Sent before install, the helper service block is read once install subscribes and deliver
  // runs.
  simconnect_host::sendClientData("Qev.HelperService", area);
  store().install();
  deliver();
  // The companion is named after the flight, with "qev" in place of its ending.
  EXPECT_EQ(store().flightPath(), folder.path().string() + "\\Evening.qev");

  // Twenty-five frames leave the countdown short of the load; the 26th frame reads everything at
  // once.
  frames(25);
  EXPECT_TRUE(fileEvents.empty());
  frames(1);
  // The copy of the log is staged as bak1.new, the old bak1 ends up as bak2 and the staged copy as
  // bak1, as the byte checks below confirm.
  const std::vector<std::string> expected = {"read CorrinALog.dat",
                                             "read Evening.qev",
                                             "read CorrinALog.dat.f",
                                             "read FSXOstrane.dat",
                                             "copied CorrinALog.dat.bak1.new",
                                             "moved CorrinALog.dat.bak2",
                                             "moved CorrinALog.dat.bak1"};
  EXPECT_EQ(fileEvents, expected);
  EXPECT_EQ(fileBytes(family / "CorrinALog.dat.bak1"), std::vector<std::uint8_t>(3232, 0));
  EXPECT_EQ(fileBytes(family / "CorrinALog.dat.bak2"), std::vector<std::uint8_t>{1});
  // The script hears its log state before its flight's.
  EXPECT_EQ(scriptNumber("loadOrder == 'log flight ' and 1 or 0"), 1);
}

TEST_F(StorageGaugeTest, WatchdogReconnectsAfterTwentyFiveSilentSeconds) {
  installAndLoad();
  const std::size_t before = callCount();
  // Frames every second; no "4sec" arrives. The stamp was set at install.
  for (int second = 1; second <= 25; ++second) frames(1, 1);
  EXPECT_EQ(notices(), 0);
  frames(1, 1);
  EXPECT_EQ(notices(), 1);
  // Unlike install, the reconnect neither subscribes to Frame nor asks for AircraftLoaded, and it
  // ends with the notice text.
  const std::vector<std::string> reconnect = {
      "SimConnect_Close",
      "SimConnect_Open storage null 0 null 0",
      "SimConnect_SubscribeToSystemEvent 0 SimStart",
      "SimConnect_SubscribeToSystemEvent 1 FlightSaved",
      "SimConnect_SubscribeToSystemEvent 4 4sec",
      "SimConnect_CallDispatch set null",
      "SimConnect_MapClientDataNameToID Qev.HelperService 0",
      "SimConnect_AddToClientDataDefinition 0 0 260 0 4294967295",
      "SimConnect_RequestClientData 0 0 0 1 0 0 0 0",
      "SimConnect_Text 261 5 5 87 set",
  };
  EXPECT_EQ(storageCallsFrom(before), reconnect);
  const auto text = storageCalls("SimConnect_Text").back().bytes;
  // The notice is sent with its terminating NUL included in the bytes.
  EXPECT_EQ(std::string(text.begin(), text.end()),
            std::string("Microsoft Flight Simulator X SimConnect Error has been detected, "
                        "restarting connection") +
                '\0');

  // The reconnect sets the stamp again, so the second notice also needs 26 silent seconds.
  for (int second = 1; second <= 25; ++second) frames(1, 1);
  EXPECT_EQ(notices(), 1);
  frames(1, 1);
  EXPECT_EQ(notices(), 2);
}

TEST_F(StorageGaugeTest, PausesAndHeartbeatsKeepTheConnection) {
  installAndLoad();
  frames(1);
  // A 60-second gap between two frames counts as a sign of life rather than silence.
  frames(1, 60);  // a pause: no frames and no "4sec" for a minute
  for (int second = 1; second <= 100; ++second) {
    frames(1, 1);
    if (second % 4 == 0) fourSeconds(1);
  }
  EXPECT_EQ(notices(), 0);
  EXPECT_TRUE(storageCalls("SimConnect_Close").empty());
}

// Without any "4sec", only frame gaps of 4 seconds or more count as signs of
// life; every 27 silent seconds bring one reconnect.
TEST_F(StorageGaugeTest, FrameGapsOfFourSecondsKeepTheConnection) {
  const struct {
    int gapSeconds;
    int noticesIn60Seconds;
  } cases[] = {{1, 2}, {3, 2}, {4, 0}, {30, 0}};
  for (const auto& c : cases) {
    // The host history is cleared for each case so that notices() counts only that case's
    // reconnects.
    simconnect_host::reset();
    simconnect_host::keepHistory();
    resetStore();
    installAndLoad();
    frames(1);
    // Frames come every gapSeconds until 60 seconds have passed: gaps of 1 or 3 seconds give two
    // reconnects, while gaps of 4 or 30 seconds give none.
    for (int elapsed = 0; elapsed + c.gapSeconds <= 60; elapsed += c.gapSeconds) {
      frames(1, c.gapSeconds);
    }
    EXPECT_EQ(notices(), c.noticesIn60Seconds) << c.gapSeconds;
  }
}

// A clock that jumps across its whole range is a long pause, not an overflow.
TEST_F(StorageGaugeTest, ClockJumpsAcrossItsRangeStayDefined) {
  // Stepping from near INT64_MIN to INT64_MAX and back has a difference outside int64; the test
  // expects this to be read as a long pause, with no reconnect.
  now = INT64_MIN + 10;
  installAndLoad();
  frames(1);
  now = INT64_MAX;
  frames(1);
  now = INT64_MIN;
  frames(1);
  EXPECT_EQ(notices(), 0);
}

TEST_F(StorageGaugeTest, ReopenThatFailsIsTriedAgainAfterTheNextSilence) {
  installAndLoad();
  simconnect_host::failOpen("storage");
  for (int second = 1; second <= 26; ++second) frames(1, 1);
  EXPECT_EQ(notices(), 1);
  // After a failed reopen the store holds no connection, yet it still counts one notice.
  EXPECT_EQ(store().connection(), nullptr);
  // Another 26 silent seconds bring another attempt and a second notice.
  for (int second = 1; second <= 26; ++second) frames(1, 1);
  EXPECT_EQ(notices(), 2);
  simconnect_host::failOpen("storage", false);
  // With opening allowed again, the third attempt leaves a connection in place.
  for (int second = 1; second <= 26; ++second) frames(1, 1);
  EXPECT_NE(store().connection(), nullptr);
  // The new connection delivers the heartbeat again.
  const int before = notices();
  for (int second = 1; second <= 60; ++second) {
    frames(1, 1);
    if (second % 4 == 0) fourSeconds(1);
  }
  EXPECT_EQ(notices(), before);
}

TEST_F(StorageGaugeTest, EverySixteenthHeartbeatSavesTheLogAndRadio) {
  store().install();
  // Heartbeats before the load write nothing.
  fourSeconds(16);  // an autosave before the load writes nothing
  EXPECT_TRUE(fileEvents.empty());
  frames(StateStore::kStartCountdown + 1);
  fileEvents.clear();
  fourSeconds(15);
  EXPECT_TRUE(fileEvents.empty());
  fourSeconds(1);
  // The 16th heartbeat after the load writes the log and then the radio file; neither the
  // companion nor the global settings are part of the autosave.
  EXPECT_EQ(fileEvents,
            (std::vector<std::string>{"written CorrinALog.dat", "written CorrinALog.dat.f"}));
  fourSeconds(15);
  EXPECT_EQ(fileEvents.size(), 2u);
  fourSeconds(1);
  // The 32nd heartbeat writes the same two files again.
  EXPECT_EQ(fileEvents.size(), 4u);
}

// A flight save's own save does not restart the count: the 16th heartbeat
// still saves.
TEST_F(StorageGaugeTest, FlightSavedLeavesTheHeartbeatCountAlone) {
  installAndLoad();
  fourSeconds(10);
  // The flight save writes its own files, which are cleared below; only the heartbeat count is
  // checked afterwards.
  simconnect_host::sendSystemEvent("FlightSaved", folder.path().string() + "\\a.FLT");
  deliver();
  fileEvents.clear();
  fourSeconds(5);
  EXPECT_TRUE(fileEvents.empty());
  // Ten heartbeats, then five, then this one: it is the 16th, so the autosave still runs.
  fourSeconds(1);
  EXPECT_EQ(fileEvents,
            (std::vector<std::string>{"written CorrinALog.dat", "written CorrinALog.dat.f"}));
}

TEST_F(StorageGaugeTest, LogDisabledSkipsOnlyTheLog) {
  installAndLoad();
  host.set("MaintLogDisabled", 1);
  fourSeconds(16);
  // With MaintLogDisabled at 1 the radio file is still written.
  EXPECT_EQ(fileEvents, std::vector<std::string>{"written CorrinALog.dat.f"});
}

TEST_F(StorageGaugeTest, FlightSavedWritesItsCompanionOnceLoaded) {
  const std::string flight = folder.path().string() + "\\Saves\\My flight.fxml";
  const auto companion = folder.path() / "Saves" / "My flight.qev";
  std::filesystem::create_directories(folder.path() / "Saves");
  store().install();
  deliver();
  simconnect_host::sendSystemEvent("FlightSaved", flight);
  deliver();
  // A flight save before the load writes nothing, not even the companion.
  EXPECT_FALSE(std::filesystem::exists(companion));
  EXPECT_TRUE(fileEvents.empty());

  frames(StateStore::kStartCountdown + 1);
  host.set("CarbFilterOnSwitch", 1.5);
  fileEvents.clear();
  simconnect_host::sendSystemEvent("FlightSaved", flight);
  deliver();
  // Once loaded, the companion is written first and then the usual log and radio autosave.
  EXPECT_EQ(fileEvents, (std::vector<std::string>{"written My flight.qev", "written CorrinALog.dat",
                                                  "written CorrinALog.dat.f"}));
  const auto bytes = fileBytes(companion);
  // 808 bytes is one variable plus the 100 entries of the script's table, each an 8-byte double;
  // entry 100, at offset 800, is the save flag.
  ASSERT_EQ(bytes.size(), 808u);
  EXPECT_EQ(float64At(bytes, 0), 1.5);
  EXPECT_EQ(float64At(bytes, 8), 2001);
  EXPECT_EQ(float64At(bytes, 800), 1.0);

  // No save flag from the script: no companion, but the autosave still runs.
  runScript("flightFlag = 0");
  std::filesystem::remove(companion);
  fileEvents.clear();
  simconnect_host::sendSystemEvent("FlightSaved", flight);
  deliver();
  EXPECT_FALSE(std::filesystem::exists(companion));
  EXPECT_EQ(fileEvents.size(), 2u);
}

// The companion a flight save writes is the one the next run loads for that
// flight, whatever its ending and whatever dots its folder has.
TEST_F(StorageGaugeTest, CompanionSavedWithAFlightIsLoadedWithIt) {
  // A dotted folder checks that only the file name's ending is replaced; the names cover two
  // endings, no ending and a name with two dots.
  std::filesystem::create_directories(folder.path() / "Saves.old");
  for (const char* name : {"Evening.FLT", "My flight.fxml", "noending", "a.b.FLT"}) {
    const std::string flight = folder.path().string() + "\\Saves.old\\" + name;
    resetStore();
    installAndLoad();
    host.set("CarbFilterOnSwitch", 4);
    simconnect_host::sendSystemEvent("FlightSaved", flight);
    deliver();
    store().kill();

    host.set("CarbFilterOnSwitch", 0);
    runScript("flightLoads = 0");
    std::vector<std::uint8_t> area(flight.begin(), flight.end());
    area.resize(260, 0);
    // The host is reset so that the next load sees only this flight's helper service block.
    simconnect_host::reset();
    simconnect_host::keepHistory();
    simconnect_host::sendClientData("Qev.HelperService", area);
    resetStore();
    installAndLoad();
    EXPECT_EQ(host.get("CarbFilterOnSwitch"), 4) << name;
    EXPECT_EQ(scriptNumber("flightLoads"), 1) << name;
    EXPECT_EQ(scriptNumber("flightBlob[1]"), 2001) << name;
    EXPECT_EQ(scriptNumber("flightBlob[100]"), 1) << name;
    store().kill();
  }
}

TEST_F(StorageGaugeTest, HelperServicePathIsBoundedByItsBlock) {
  store().install();
  // A block that fills all 260 bytes without a NUL, in a record that ends
  // right after it: nothing beyond is read, and the name is cut to 259
  // characters like a saved flight's.
  SIMCONNECT_RECV_CLIENT_DATA header{};
  // The text block starts where dwData starts, so blockOffset is the header size less that field.
  const std::size_t blockOffset = sizeof header - sizeof header.dwData;
  const std::size_t size = blockOffset + 260;
  auto record = std::make_unique<std::uint8_t[]>(size);
  header.dwSize = static_cast<DWORD>(size);
  header.dwID = SIMCONNECT_RECV_ID_CLIENT_DATA;
  header.dwRequestID = 0;
  std::memcpy(record.get(), &header, blockOffset);
  // All 260 bytes are filled with 'x' and none is NUL, so only the record size ends the text.
  std::memset(record.get() + blockOffset, 'x', 260);
  auto* message = reinterpret_cast<SIMCONNECT_RECV*>(record.get());
  store().dispatch(*message, static_cast<DWORD>(size));
  // 260 bytes with no NUL keep 259 characters, followed by "qev".
  EXPECT_EQ(store().flightPath(), std::string(259, 'x') + "qev");
  // A record cut short ends the text where it ends.
  store().dispatch(*message, static_cast<DWORD>(blockOffset + 4));
  EXPECT_EQ(store().flightPath(), "xxxxqev");
  // A size that does not reach the block leaves the previous path unchanged.
  store().dispatch(*message, static_cast<DWORD>(blockOffset - 4));
  EXPECT_EQ(store().flightPath(), "xxxxqev");

  // The host's automatic flight names no companion; an empty path none.
  const std::string automatic = R"(C:\Users\p\AppData\Roaming\Microsoft\FSX\Previous flight.FLT)";
  simconnect_host::sendClientData("Qev.HelperService",
                                  std::vector<std::uint8_t>(automatic.begin(), automatic.end()));
  store().reconnect();  // asks again
  deliver();
  // Both the host's automatic "Previous flight.FLT" and the path taken before the reconnect give
  // way to an empty path.
  EXPECT_EQ(store().flightPath(), "");
}

TEST_F(StorageGaugeTest, AircraftLoadedReadsTheLiveryVariables) {
  const auto aircraft = folder.path() / "SimObjects" / "Airplanes" / "Test";
  std::filesystem::create_directories(aircraft / "texture.Blue");
  // The title picks the [fltsim.1] section, whose texture=Blue leads to texture.Blue/model.ini and
  // its StrutStyle=2.
  std::ofstream(aircraft / "aircraft.cfg") << "[fltsim.0]\ntitle=Test Red\ntexture=Red\n"
                                              "[fltsim.1]\ntitle=Test Blue\ntexture=Blue\n";
  std::ofstream(aircraft / "texture.Blue" / "model.ini") << "[model]\nStrutStyle=2\n";
  host.setAircraftTitle("Test Blue");
  simconnect_host::setSystemState(
      "AircraftLoaded", folder.path().string() + R"(\SimObjects\Airplanes\Test\aircraft.cfg)");
  store().install();
  deliver();
  EXPECT_EQ(host.get("StrutStyle"), 2);
  // Exactly one calculator call, reading the aircraft title, is made.
  EXPECT_EQ(host.calculatorCalls(), std::vector<std::string>{"(A:TITLE, String)"});
}

TEST_F(StorageGaugeTest, AircraftLoadedWithoutAFolderReadsNothing) {
  // A path with no folder part means no title is asked for.
  simconnect_host::setSystemState("AircraftLoaded", "aircraft.cfg");
  store().install();
  deliver();
  EXPECT_TRUE(host.calculatorCalls().empty());
}

TEST_F(StorageGaugeTest, FrameSubscriptionEndsAtTheSecondFrameEvent) {
  store().install();
  for (int i = 0; i < 3; ++i) {
    simconnect_host::sendSystemEvent("Frame");
    deliver();
  }
  const auto unsubscribes = storageCalls("SimConnect_UnsubscribeFromSystemEvent");
  // Three Frame events bring only one unsubscribe, for event id 3, sent at the second.
  ASSERT_EQ(unsubscribes.size(), 1u);
  EXPECT_EQ(unsubscribes[0].args, std::vector<std::string>{"3"});
}

TEST_F(StorageGaugeTest, KillSavesWhatTheStateAllows) {
  const double nan = std::nan("");
  const struct {
    const char* name;
    bool load;
    bool openFails;
    double logDisabled;
    // The expected file writes, in order, for each case.
    std::vector<std::string> written;
  } cases[] = {
      {"before the load", false, false, 0, {}},
      {"loaded",
       true,
       false,
       0,
       {"written CorrinALog.dat", "written CorrinALog.dat.f", "written FSXOstrane.dat"}},
      {"log disabled", true, false, 1, {"written CorrinALog.dat.f", "written FSXOstrane.dat"}},
      {"log disabled not a number",
       true,
       false,
       nan,
       {"written CorrinALog.dat", "written CorrinALog.dat.f", "written FSXOstrane.dat"}},
      {"log disabled at 0.1",
       true,
       false,
       0.1,
       {"written CorrinALog.dat", "written CorrinALog.dat.f", "written FSXOstrane.dat"}},
      {"no connection", true, true, 0, {"written CorrinALog.dat", "written FSXOstrane.dat"}},
  };
  for (const auto& c : cases) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    simconnect_host::failOpen("storage", c.openFails);
    resetStore();
    store().install();
    // Ten frames are too few for the load, so the "before the load" case writes nothing.
    frames(c.load ? StateStore::kStartCountdown + 1 : 10);
    host.set("MaintLogDisabled", c.logDisabled);
    fileEvents.clear();
    store().kill();
    EXPECT_EQ(fileEvents, c.written) << c.name;
    EXPECT_EQ(storageCalls("SimConnect_Close").size(), c.openFails ? 0u : 1u) << c.name;
    // Every case ends with no connection held.
    EXPECT_EQ(store().connection(), nullptr) << c.name;
  }
}

// A second aircraft in the same module lifetime gets its own countdown,
// load and files; nothing of it lands in the first aircraft's files.
TEST_F(StorageGaugeTest, SecondInstallNeverSavesIntoTheFirstAircraftsFiles) {
  installAndLoad();
  host.set("EngineHours1", 11);
  store().kill();
  const auto corrinLog = familyFolder("Corrin") / "CorrinALog.dat";
  ASSERT_EQ(fileValueAt(corrinLog, 0), 11);
  const auto corrinBytes = fileBytes(corrinLog);

  setAircraft(3, 40);  // Velloc, VellocLog.dat
  host.set("EngineHours1", 33);
  // A fresh install without its countdown is not loaded, so the heartbeats and the kill below
  // write nothing for either aircraft.
  store().install();
  EXPECT_FALSE(store().loaded());
  fileEvents.clear();
  fourSeconds(16);
  store().kill();
  EXPECT_TRUE(fileEvents.empty());

  // This install runs a full countdown, loads Velloc and saves into Velloc's own log.
  store().install();
  frames(StateStore::kStartCountdown + 1);
  fourSeconds(16);
  store().kill();
  EXPECT_EQ(fileBytes(corrinLog), corrinBytes);
  EXPECT_EQ(fileValueAt(familyFolder("Velloc") / "VellocLog.dat", 0), 33);
}

// The helper service names the flight the module's first aircraft was
// loaded into. An aircraft loaded in its place later is not in that flight:
// its load leaves the companion alone and still takes its own log and the
// global settings.
TEST_F(StorageGaugeTest, SecondInstallLoadsNoHelperServiceCompanion) {
  const std::string flight = folder.path().string() + "\\Evening.FLT";
  std::vector<std::uint8_t> area(flight.begin(), flight.end());
  area.resize(260, 0);
  simconnect_host::sendClientData("Qev.HelperService", area);
  std::vector<std::uint8_t> companion;
  // 101 doubles, all 3: 808 bytes, the size a companion must have.
  for (int i = 0; i <= 100; ++i) appendFloat64(companion, 3);
  writeBytes(folder.path() / "Evening.qev", companion);

  setAircraft(3, 40);  // Velloc
  installAndLoad();
  // The first aircraft of the module lifetime loads the helper service's companion.
  EXPECT_EQ(host.get("CarbFilterOnSwitch"), 3);
  EXPECT_EQ(scriptNumber("flightLoads"), 1);
  host.set("SoundEffects", 0.5);
  store().kill();

  setAircraft(1, 11);  // Corrin, with a log of its own
  std::filesystem::create_directories(familyFolder("Corrin"));
  writeBytes(familyFolder("Corrin") / "CorrinALog.dat", std::vector<std::uint8_t>(3232, 0));
  host.set("CarbFilterOnSwitch", -1);
  host.set("SoundEffects", 0);
  runScript("flightLoads, logLoads = 0, 0");
  installAndLoad();
  // The second aircraft leaves the companion unread but still loads its own log.
  EXPECT_EQ(host.get("CarbFilterOnSwitch"), -1);
  EXPECT_EQ(scriptNumber("flightLoads"), 0);
  EXPECT_EQ(scriptNumber("logLoads"), 1);
  // The global settings come back as the first aircraft's kill saved them.
  EXPECT_EQ(host.get("SoundEffects"), 0.5);
  // The store still names the companion of the helper's flight, even though it did not load it.
  EXPECT_EQ(store().flightPath(), companionName(flight));
}

}  // namespace
