/*
 * Tests events::EventsGauge with a RecordingPlane handler that logs each operation it gets, a
 * clock the test sets, and simconnect_host recording every SimConnect call. Each frame calls the
 * gauge's update and then pumps deliveries, so a test reads the log and the call history after
 * each step. The cases cover the start on the 21st frame and the start-up calls. They also cover
 * the 26-second silence watchdog and restart, failed opens, routing of ids to handler operations,
 * lever locks, the faint latch, held keys, the dispatch procedure's record checks, and kill.
 */
#include "events/events_gauge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/diagnostics.h"
#include "tests/events/events_fixture.h"

namespace {

using events::EventId;
using events_test::EventsFixture;

// sizeof counts the terminating null, so the comparison below expects the text to be sent with its
// terminator.
constexpr char kRestartText[] =
    "Microsoft Flight Simulator X SimConnect Error has been detected, restarting connection";

// Ids the recording handler maps to host events of its own, so the tests can
// send them through the stand-in as the host would.
const std::vector<EventId> kTestIds = {0,   1,   25,  26,  27,  28,  29,  68,   69,
                                       70,  71,  121, 122, 131, 133, 137, 138,  156,
                                       157, 170, 171, 371, 372, 373, 400, 65588};

// Each test id maps to a host event named "TEST_" plus the id, which send raises by that name.
std::string hostName(EventId id) { return "TEST_" + std::to_string(id); }

// Set to make the recording handler's next event throw, as it would when
// memory runs out.
bool failNextEvent = false;

// Writes down which operation got which event, and what the update saw.
class RecordingPlane : public events::EventsPlane {
 public:
  RecordingPlane(events::EventsContext context, std::vector<std::string>& log)
      : EventsPlane(context), log_(log) {}

  bool onMixtureEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("mixture", e);
  }
  bool onControlEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("control", e);
  }
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("key", e);
  }
  bool onCustomAxisEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("axis", e);
  }
  bool onPropellerEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("propeller", e);
  }
  bool onThrottleEvent(const SIMCONNECT_RECV_EVENT& e, HANDLE) override {
    return record("throttle", e);
  }
  // Only kTestIds are mapped and added to kEventsGroup; any other id reaches the gauge only if a
  // test maps it, as the held-keys test does for kToggleShortcutsEvent.
  bool registerEvents(HANDLE connection) override {
    log_.push_back("register");
    for (EventId id : kTestIds) {
      SimConnect_MapClientEventToSimEvent(connection, id, hostName(id).c_str());
      SimConnect_AddClientEventToNotificationGroup(connection, events::kEventsGroup, id, 1);
    }
    return true;
  }
  void update(HANDLE) override {
    // The entry records whether the gauge flagged this frame as the first after a restart.
    log_.push_back(state().connectionRestarted ? "update restarted" : "update");
  }

 private:
  bool record(const char* operation, const SIMCONNECT_RECV_EVENT& e) {
    // std::exchange clears the flag as it reads it, so only the next event throws.
    if (std::exchange(failNextEvent, false)) throw std::bad_alloc();
    // eventData gives the signed value, so data -7 is logged as "-7".
    log_.push_back(std::string(operation) + " " + std::to_string(e.uEventID) + " " +
                   std::to_string(events::eventData(e)));
    return true;
  }

  std::vector<std::string>& log_;
};

std::string callText(const simconnect_host::CallRecord& call) {
  std::string text = call.function;
  for (const auto& arg : call.args) text += " " + arg;
  return text;
}

class EventsGaugeTest : public EventsFixture {
 protected:
  EventsGaugeTest() {
    // The gauge reads time through qev::os::control, so the watchdog sees only the seconds the
    // tests add to now.
    qev::os::control::setClock([this] { return now; });
    identify(4);
    // The factory counts the handlers it builds, so the restart and kill tests can show that a new
    // one was made.
    gauge.emplace(*identity, variables, [this](events::EventsContext context) {
      ++handlersMade;
      return std::make_unique<RecordingPlane>(context, log);
    });
  }
  // The gauge is destroyed before the fixture's destructor resets simconnect_host and the
  // operating-system layer.
  ~EventsGaugeTest() override { gauge.reset(); }

  // Frames of the gauge, each followed by what SimConnect delivers before
  // the next, `secondsEach` apart.
  void frames(int count, std::int64_t secondsEach = 0) {
    for (int i = 0; i < count; ++i) {
      // The clock advances before update, so the gauge measures this frame's gap in the same
      // frame.
      now += secondsEach;
      gauge->update();
      simconnect_host::pump();
    }
  }
  // One frame past the countdown reaches the start frame, the 21st, as the tests below expect.
  void startGauge() { frames(events::EventsGauge::kStartCountdown + 1); }

  void heartbeat() {
    simconnect_host::sendSystemEvent("4sec");
    simconnect_host::pump();
  }
  // A control event from the host, delivered before the next frame.
  void send(EventId id, std::int32_t data = 0) {
    simconnect_host::sendControlEvent(hostName(id), static_cast<DWORD>(data));
    simconnect_host::pump();
  }
  std::string lastEntry() const { return log.empty() ? "" : log.back(); }

  std::vector<simconnect_host::CallRecord> calls(const std::string& function) const {
    std::vector<simconnect_host::CallRecord> found;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function == function) found.push_back(call);
    }
    return found;
  }
  int restartTexts() const { return static_cast<int>(calls("SimConnect_Text").size()); }
  int opens() const { return static_cast<int>(calls("SimConnect_Open").size()); }

  std::int64_t now = 1'700'000'000;
  std::vector<std::string> log;
  int handlersMade = 0;
  std::optional<events::EventsGauge> gauge;
};

// The type is read on frame 21 only. A type that appears on frame 22 never starts the gauge within
// 60 frames, and only the case that starts opens a client, exactly once.
TEST_F(EventsGaugeTest, TypeIsTestedOnceOnTheTwentyFirstFrame) {
  const struct {
    const char* name;
    double typeFromStart;
    double typeFromFrame22;
    int openFrame;  // 0: never within 60 frames
  } cases[] = {
      {"type set from the start", 4, 4, 21},
      {"type set one frame late", 0, 4, 0},
      {"no type at all", 0, 0, 0},
  };
  for (const auto& c : cases) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    log.clear();
    // kill between cases makes the countdown start again from the first frame.
    gauge->kill();
    set("AircraftID", c.typeFromStart);
    int openFrame = 0;
    for (int frame = 1; frame <= 60; ++frame) {
      if (frame == 22) set("AircraftID", c.typeFromFrame22);
      const bool before = gauge->started();
      frames(1);
      if (!before && gauge->started()) openFrame = frame;
    }
    EXPECT_EQ(openFrame, c.openFrame) << c.name;
    EXPECT_EQ(opens(), c.openFrame ? 1 : 0) << c.name;
  }
}

// Nothing is logged during the 20 countdown frames; the 21st registers, and update runs from the
// 22nd.
TEST_F(EventsGaugeTest, HandlerUpdatesFromTheFrameAfterStart) {
  frames(20);
  EXPECT_TRUE(log.empty());
  frames(1);
  EXPECT_EQ(log, std::vector<std::string>{"register"});
  frames(1);
  EXPECT_EQ(lastEntry(), "update");
}

TEST_F(EventsGaugeTest, StartSetsUpTheConnectionThenSendsTheStartUpEvents) {
  set("ElevatorMax", 50);
  set("RudderMin", 0);
  startGauge();
  // Mapping and group calls are left out, so the list shows the order of the rest: open, heartbeat
  // subscription, group priority, dispatch, then the three start-up transmissions.
  std::vector<std::string> texts;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function != "SimConnect_MapClientEventToSimEvent" &&
        call.function != "SimConnect_AddClientEventToNotificationGroup") {
      texts.push_back(callText(call));
    }
  }
  const std::vector<std::string> expected = {
      "SimConnect_Open events null 0 null 0",
      "SimConnect_SubscribeToSystemEvent 132 4sec",
      "SimConnect_SetNotificationGroupPriority 0 10000000",
      "SimConnect_CallDispatch set set",
      "SimConnect_TransmitClientEvent 0 65774 1 0 0",
      "SimConnect_TransmitClientEvent 0 66488 1 0 0",
      "SimConnect_TransmitClientEvent 0 66241 1 0 0",
  };
  EXPECT_EQ(texts, expected);
  // Every start registers the common variables, which resets the limits.
  EXPECT_EQ(get("ElevatorMax"), 100);
  EXPECT_EQ(get("RudderMin"), -100);
  // The mapping is complete before the heartbeat and dispatch are set up.
  EXPECT_EQ(simconnect_host::client("events")->mappedEvents.size(), kTestIds.size());
  EXPECT_EQ(simconnect_host::client("events")->notificationGroups.at(0).priority,
            SIMCONNECT_GROUP_PRIORITY_HIGHEST_MASKABLE);
}

// Readings of 0 and 0.4 count as off and add the third start-up transmission last; 0.5 and 1 do
// not.
TEST_F(EventsGaugeTest, BatteryKeyIsSentOnlyWhenTheBatteryReadsOff) {
  const struct {
    double battery;
    bool toggled;
  } cases[] = {{0, true}, {0.4, true}, {0.5, false}, {1, false}};
  for (const auto& c : cases) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    gauge->kill();
    panel.setSimVar("ELECTRICAL MASTER BATTERY", "bool", 0, c.battery);
    startGauge();
    const auto sent = calls("SimConnect_TransmitClientEvent");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(callText(sent.back()) == "SimConnect_TransmitClientEvent 0 66241 1 0 0", c.toggled)
        << c.battery;
  }
}

// Seconds after start at which the connection restarts, for a run of frames
// `gap` seconds apart with a heartbeat at the given seconds.
struct WatchdogCase {
  const char* name;
  int gap;
  std::vector<int> heartbeats;
  std::vector<int> restarts;
};

TEST_F(EventsGaugeTest, WatchdogRestartsAfterTwentySixSilentSeconds) {
  // With one-second frames the restarts come at 26 and 26 seconds later, at 52. With 3-second
  // frames the first frame at or past 26 is at 27, then 54. Frames 4 seconds apart never restart,
  // and a heartbeat at 10 moves the restart to 36.
  const WatchdogCase cases[] = {
      {"frames every second, no heartbeat", 1, {}, {26, 52}},
      {"frame gaps of 3 seconds do not count as life", 3, {}, {27, 54}},
      {"frame gaps of 4 seconds do", 4, {}, {}},
      {"a heartbeat every 4 seconds",
       1,
       {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56},
       {}},
      {"silent 25 seconds after the last heartbeat, then 26", 1, {10}, {36}},
  };
  for (const auto& c : cases) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    gauge->kill();
    startGauge();
    const std::int64_t started = now;
    std::vector<int> restarts;
    // Each step runs one frame of gap seconds; a heartbeat planned for that elapsed time arrives
    // after the frame.
    for (int elapsed = c.gap; elapsed <= 60; elapsed += c.gap) {
      const int textsBefore = restartTexts();
      frames(1, c.gap);
      // A restart shows up as a new SimConnect_Text call.
      if (restartTexts() != textsBefore) restarts.push_back(static_cast<int>(now - started));
      for (int at : c.heartbeats) {
        if (at == elapsed) heartbeat();
      }
    }
    EXPECT_EQ(restarts, c.restarts) << c.name;
  }
}

TEST_F(EventsGaugeTest, RestartBuildsANewHandlerAndConnectionAndSaysSo) {
  startGauge();
  // 25 silent seconds after the start do not restart; the next one-second frame reaches 26 and
  // does.
  frames(25, 1);
  const HANDLE first = gauge->connection();
  set("ElevatorMax", 50);
  log.clear();
  frames(1, 1);

  EXPECT_EQ(handlersMade, 2);
  EXPECT_NE(gauge->connection(), first);
  // The new handler registers and gets its first update in the same frame, with
  // connectionRestarted set.
  EXPECT_EQ(log, (std::vector<std::string>{"register", "update restarted"}));
  EXPECT_EQ(get("ElevatorMax"), 100);
  const auto clients = simconnect_host::clients();
  ASSERT_EQ(clients.size(), 2u);
  EXPECT_FALSE(clients[0].open);
  EXPECT_TRUE(clients[1].hasDispatch);

  const auto texts = calls("SimConnect_Text");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].client, "events");
  EXPECT_EQ(callText(texts[0]), "SimConnect_Text 261 5 373 87 set");
  EXPECT_EQ(std::string(texts[0].bytes.begin(), texts[0].bytes.end()),
            std::string(kRestartText, sizeof kRestartText));

  // The flag lasts one frame; the new connection's heartbeat keeps it alive.
  frames(1, 1);
  EXPECT_EQ(lastEntry(), "update");
  for (int second = 1; second <= 40; ++second) {
    frames(1, 1);
    if (second % 4 == 0) heartbeat();
  }
  EXPECT_EQ(restartTexts(), 1);
}

// When the open fails, the gauge still builds a handler and sends the three start-up events, each
// returning a negative result, and no registration is logged. Each 26 silent seconds then retries
// the open with one restart text. The open succeeds on the third retry and registers once, and
// heartbeats afterwards keep further restarts away.
TEST_F(EventsGaugeTest, FailedOpenIsRetriedAtEachSilence) {
  simconnect_host::failOpen("events");
  set("ElevatorMax", 50);
  startGauge();
  // No mapping and no dispatch, but a handler, the registration and the
  // start-up events (which fail on the null handle) all the same.
  EXPECT_EQ(gauge->connection(), nullptr);
  EXPECT_NE(gauge->handler(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "register"), 0);
  EXPECT_EQ(get("ElevatorMax"), 100);
  const auto sent = calls("SimConnect_TransmitClientEvent");
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& call : sent) EXPECT_LT(call.result, 0);

  frames(26, 1);
  EXPECT_EQ(restartTexts(), 1);
  EXPECT_EQ(opens(), 2);
  frames(26, 1);
  EXPECT_EQ(restartTexts(), 2);
  simconnect_host::failOpen("events", false);
  frames(26, 1);
  EXPECT_EQ(restartTexts(), 3);
  EXPECT_NE(gauge->connection(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "register"), 1);
  for (int second = 1; second <= 60; ++second) {
    frames(1, 1);
    if (second % 4 == 0) heartbeat();
  }
  EXPECT_EQ(restartTexts(), 3);
}

// A clock that jumps across its whole range is a long pause, not an overflow.
TEST_F(EventsGaugeTest, ClockJumpsAcrossItsRangeStayDefined) {
  // The clock jumps to its largest and then its smallest value between two frames, and neither
  // jump may restart the connection.
  startGauge();
  now = std::numeric_limits<std::int64_t>::max();
  frames(1);
  now = std::numeric_limits<std::int64_t>::min();
  frames(1);
  EXPECT_EQ(restartTexts(), 0);
}

// Ids are routed by range. 1 to 26 go to mixture, 29 to 68 to propeller, 71 to 121 to throttle,
// 138 to 156 to axis, and 171 to 371 to key. Every other id goes to control, including 0 and each
// id just outside a range. The data -7 checks that the sign survives.
TEST_F(EventsGaugeTest, EventsGoToTheOperationOfTheirRange) {
  const struct {
    EventId id;
    const char* operation;
  } cases[] = {
      {0, "control"},     {1, "mixture"},    {25, "mixture"},   {26, "mixture"},  {27, "control"},
      {28, "control"},    {29, "propeller"}, {68, "propeller"}, {69, "control"},  {70, "control"},
      {71, "throttle"},   {121, "throttle"}, {122, "control"},  {131, "control"}, {133, "control"},
      {137, "control"},   {138, "axis"},     {156, "axis"},     {157, "control"}, {170, "control"},
      {171, "key"},       {371, "key"},      {372, "control"},  {373, "control"}, {400, "control"},
      {65588, "control"},
  };
  startGauge();
  for (const auto& c : cases) {
    send(c.id, -7);
    EXPECT_EQ(lastEntry(), std::string(c.operation) + " " + std::to_string(c.id) + " -7");
  }
}

// A handler that throws while SimConnect delivers its event: the dispatch
// procedure keeps it from the host, says so once, and the next events are
// handled as before.
TEST_F(EventsGaugeTest, DispatchProcedureCatchesWhatTheHandlerThrows) {
  // The sink collects diagnostic lines; two failing events are expected to produce one line, the
  // message below.
  std::vector<std::string> lines;
  qev::os::control::setDiagnosticSink([&](const std::string& line) { lines.push_back(line); });
  startGauge();
  for (int data : {1, 2}) {
    failNextEvent = true;
    // The exception must not escape the dispatch that send triggers.
    EXPECT_NO_THROW(send(27, data));
  }
  // After the failures, the next event reaches the handler again.
  send(27, 3);
  EXPECT_EQ(lastEntry(), "control 27 3");
  qev::os::control::setDiagnosticSink(nullptr);
  EXPECT_EQ(lines, std::vector<std::string>{"Qev_Ostrane: the \"events\" gauge's dispatch "
                                            "procedure failed (not enough memory); the module "
                                            "goes on"});
}

// Only a lock of exactly zero lets its family's events through, and -0.0 counts since it compares
// equal to 0; NaN, negatives and any other value hold them back.
TEST_F(EventsGaugeTest, LeverLocksPassEventsOnlyAtExactlyZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* lock;
    EventId id;
  } families[] = {{"MixtureLock", 1}, {"RPMLeverLock", 29}, {"ThrottleLeverLock", 71}};
  const struct {
    double value;
    bool passes;
  } locks[] = {{0, true}, {-0.0, true}, {0.3, false}, {-1, false}, {1, false}, {nan, false}};
  startGauge();
  for (const auto& family : families) {
    for (const auto& lock : locks) {
      set(family.lock, lock.value);
      log.clear();
      send(family.id, 5);
      EXPECT_EQ(!log.empty(), lock.passes) << family.lock << " " << lock.value;
      // A lock holds back its own family only.
      log.clear();
      // Sends an event of another family: the throttle's 71, or the propeller's 29 when the
      // throttle lock is under test.
      send(family.id == 71 ? 29 : 71, 5);
      EXPECT_FALSE(log.empty()) << family.lock << " " << lock.value;
    }
    set(family.lock, 0);
  }
}

// By these steps the latch sets above 0.5 and clears at 0.4 or below. 0.5 and NaN keep the state
// before them, so 0.5 drops events after 1 but passes them after 0.4. fainted() must agree with
// every drop.
TEST_F(EventsGaugeTest, FaintLatchDropsEventsButNotTheHeartbeat) {
  startGauge();
  const struct {
    double faint;
    bool handled;
  } steps[] = {
      {1, false},  {0.5, false}, {NAN, false}, {0.4, true},
      {0.5, true}, {NAN, true},  {0.6, false}, {0, true},
  };
  for (const auto& step : steps) {
    set("Faint", step.faint);
    frames(1);
    log.clear();
    send(27);
    EXPECT_EQ(!log.empty(), step.handled) << step.faint;
    EXPECT_EQ(gauge->fainted(), !step.handled);
  }

  // The latch moves once per frame: until the next frame the old state holds.
  set("Faint", 1);
  log.clear();
  send(27);
  EXPECT_FALSE(log.empty());

  // Fainted for a minute: heartbeats still keep the connection.
  frames(1);
  // While fainted, heartbeats still arrive every 4 seconds, so 60 seconds pass without a restart
  // and update keeps running.
  for (int second = 1; second <= 60; ++second) {
    frames(1, 1);
    if (second % 4 == 0) heartbeat();
  }
  EXPECT_EQ(restartTexts(), 0);
  EXPECT_EQ(lastEntry(), "update");
}

TEST_F(EventsGaugeTest, HeldKeysAreLetGoWhenTheirReleaseCanNoLongerArrive) {
  auto holdEveryKey = [this] {
    auto& state = gauge->state();
    state.elevatorTrimUpHeld = state.elevatorTrimDownHeld = true;
    state.aileronTrimLeftHeld = state.aileronTrimRightHeld = true;
    state.sarvik.trimUpHeld = state.sarvik.trimDownHeld = true;
  };
  auto anyHeld = [this] {
    const auto& state = gauge->state();
    return state.elevatorTrimUpHeld || state.elevatorTrimDownHeld || state.aileronTrimLeftHeld ||
           state.aileronTrimRightHeld || state.sarvik.trimUpHeld || state.sarvik.trimDownHeld;
  };
  startGauge();

  // The pilot faints: every later event, a release among them, is dropped.
  holdEveryKey();
  // A frame with Faint still 0 keeps the holds; the frame that latches the faint clears all six.
  frames(1);
  EXPECT_TRUE(anyHeld());
  set("Faint", 1);
  frames(1);
  EXPECT_FALSE(anyHeld());
  set("Faint", 0);
  frames(1);

  // The shortcut keys are switched off, and on again: only the switching
  // off lets go.
  SimConnect_MapClientEventToSimEvent(gauge->connection(), events::kToggleShortcutsEvent,
                                      hostName(events::kToggleShortcutsEvent).c_str());
  SimConnect_AddClientEventToNotificationGroup(gauge->connection(), events::kEventsGroup,
                                               events::kToggleShortcutsEvent, 1);
  holdEveryKey();
  ASSERT_EQ(get("ShortcutsDisabled"), 0);
  // Each toggle flips ShortcutsDisabled; disabling lets go of every held key, while enabling again
  // leaves keys held since then alone.
  send(events::kToggleShortcutsEvent);
  EXPECT_EQ(get("ShortcutsDisabled"), 1);
  EXPECT_FALSE(anyHeld());
  holdEveryKey();
  send(events::kToggleShortcutsEvent);
  EXPECT_EQ(get("ShortcutsDisabled"), 0);
  EXPECT_TRUE(anyHeld());
}

// dispatchProc acts only on a full-sized record whose dwID is an event; a record one byte short,
// or one with an exception id, logs nothing.
TEST_F(EventsGaugeTest, DispatchReadsNothingButWholeEventRecords) {
  startGauge();
  log.clear();
  SIMCONNECT_RECV_EVENT record = event(27, 3);
  // The gauge is passed as the context pointer that the procedure receives.
  events::EventsGauge::dispatchProc(&record, sizeof record, &*gauge);
  EXPECT_EQ(lastEntry(), "control 27 3");
  log.clear();
  events::EventsGauge::dispatchProc(&record, sizeof record - 1, &*gauge);
  record.dwID = SIMCONNECT_RECV_ID_EXCEPTION;
  events::EventsGauge::dispatchProc(&record, sizeof record, &*gauge);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventsGaugeTest, KillClosesAndTheNextAircraftCountsDownAfresh) {
  gauge->kill();  // before any start: nothing to close
  EXPECT_TRUE(simconnect_host::calls().empty());
  startGauge();
  frames(5);
  gauge->kill();
  // A second kill closes nothing more, so only one SimConnect_Close is counted.
  gauge->kill();
  EXPECT_EQ(gauge->handler(), nullptr);
  EXPECT_EQ(gauge->connection(), nullptr);
  EXPECT_EQ(calls("SimConnect_Close").size(), 1u);
  EXPECT_FALSE(simconnect_host::clients()[0].open);

  // Another aircraft's panel: nothing reaches the old handler or
  // connection, and the gauge starts again on its 21st frame.
  set("AircraftID", 3);
  log.clear();
  const std::size_t callsBefore = simconnect_host::calls().size();
  // 20 frames 2 seconds apart span 40 seconds, past the 26-second watchdog, yet make no call
  // because the gauge has not started.
  frames(20, 2);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(simconnect_host::calls().size(), callsBefore);
  frames(1);
  EXPECT_TRUE(gauge->started());
  // The 21st frame builds a second handler and opens a second client.
  EXPECT_EQ(handlersMade, 2);
  EXPECT_EQ(opens(), 2);
  frames(1);
  EXPECT_EQ(lastEntry(), "update");
  send(27);
  EXPECT_EQ(lastEntry(), "control 27 0");
}

}  // namespace
