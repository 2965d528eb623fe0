/*
 * Tests what EventsPlane::update does on each frame with a base handler. Watched throttle,
 * propeller and brake values go to the host as axis events when they move more than a tenth from
 * the value last sent. Each is converted as value × 327.68 - 16383 and truncated toward zero.
 * Brake keys drive a ramp that is written into the brake positions, and a set parking brake holds
 * those positions. Freeze changes, detent changes and held trim keys each cause their own sends.
 * Each update clears the call record first, so transmitted() returns only that frame's sends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "events/input/host_event_map.h"
#include "events/plane/held_controls.h"
#include "tests/events/base_handler_fixture.h"

namespace {

using events::hostEvent;
using events_test::BaseHandlerFixture;
using events_test::Transmitted;
using Sent = std::vector<Transmitted>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// These are the int32 bounds that a converted value past the range is clamped to.
constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();

constexpr events::EventId kThrottle1 = hostEvent("AXIS_THROTTLE1_SET");
constexpr events::EventId kThrottle2 = hostEvent("AXIS_THROTTLE2_SET");
constexpr events::EventId kPropeller1 = hostEvent("AXIS_PROPELLER1_SET");
constexpr events::EventId kPropeller2 = hostEvent("AXIS_PROPELLER2_SET");
constexpr events::EventId kLeftBrake = hostEvent("AXIS_LEFT_BRAKE_SET");
constexpr events::EventId kRightBrake = hostEvent("AXIS_RIGHT_BRAKE_SET");

class PlaneUpdateTest : public BaseHandlerFixture {
 protected:
  // One update; returns what it transmitted.
  Sent update() {
    simconnect_host::clearCalls();
    plane->update(connection);
    return transmitted();
  }
  // The first update sends every watched value; the tests start after it.
  void settle() {
    // The parking brake is cleared first, because any reading other than 0 holds back the brake
    // values.
    setParkingBrake(0);
    update();
  }
  // This returns only the key events the action added, by slicing from the count taken before it.
  std::vector<simhost::KeyEvent> keyEventsOf(const std::function<void()>& action) {
    const auto before = panel.keyEvents().size();
    action();
    return {panel.keyEvents().begin() + static_cast<std::ptrdiff_t>(before),
            panel.keyEvents().end()};
  }
};

// What one update sends for a throttle value: the first engine's axis value,
// and in the 64-bit build the second engine's too.
Sent throttleSent(std::int32_t first, std::int32_t second) {
#if QEV_HOST_32BIT
  (void)second;
  // The 32-bit host build sends only the first engine's event.
  return {{kThrottle1, first}};
#else
  return {{kThrottle1, first}, {kThrottle2, second}};
#endif
}

// The propeller values likewise: "RPM1Value" for the first engine and, in
// the 64-bit build, "RPM2Value" for the second.
Sent propellerSent(std::int32_t first, std::int32_t second) {
#if QEV_HOST_32BIT
  (void)second;
  return {{kPropeller1, first}};
#else
  return {{kPropeller1, first}, {kPropeller2, second}};
#endif
}

TEST_F(PlaneUpdateTest, FirstUpdateSendsEveryWatchedValue) {
  set("Throttle1Value", 0);
  set("Throttle2Value", 100);
  set("RPM1Value", 50);
  set("RPM2Value", 100);
  set("BrakeLValue", 0);
  set("BrakeRValue", 100);
  // 0 gives -16383, and 100 gives 32768 - 16383 = 16385. The propeller at 50 gives 16384 - 16383 =
  // 1.
  Sent expected = throttleSent(-16383, 16385);
  for (const auto& sent : propellerSent(1, 16385)) expected.push_back(sent);
  expected.push_back({kLeftBrake, -16383});
  expected.push_back({kRightBrake, 16385});
  EXPECT_EQ(update(), expected);
  // Nothing has changed since the first update, so nothing is sent.
  EXPECT_TRUE(update().empty());
}

TEST_F(PlaneUpdateTest, WatchedValuesAreSentOnChangesOfMoreThanATenth) {
  set("Throttle1Value", 50);
  set("Throttle2Value", 20);
  settle();
  // Each step is compared with the last value sent, not the last value seen. 50.05 and 50.09 stay
  // within a tenth of 50, 50.2 goes, NaN fails every comparison, and 50.25 is then within a tenth
  // of 50.2. The second engine's 20 goes along as -9829.4, truncated to -9829. Infinity and -1e12
  // clamp to the int32 bounds.
  const struct {
    double throttle;
    Sent sent;
  } steps[] = {
      {50.05, {}},
      {50.09, {}},
      {50.2, throttleSent(66, -9829)},  // 50.2 x 327.68 - 16383 = 66.5
      {kNaN, {}},                       // never a change
      {50.25, {}},                      // compared with 50.2, last sent
      {100, throttleSent(16385, -9829)},
      {kInfinity, throttleSent(kHighest, -9829)},  // beyond the range: its bound
      {-1e12, throttleSent(kLowest, -9829)},
  };
  for (const auto& step : steps) {
    set("Throttle1Value", step.throttle);
    EXPECT_EQ(update(), step.sent) << "Throttle1Value " << step.throttle;
  }
  // The second engine's value goes only with a change of the first.
  set("Throttle2Value", 80);
  EXPECT_TRUE(update().empty());
}

TEST_F(PlaneUpdateTest, SecondPropellerValueGoesWithTheFirst) {
  set("RPM1Value", 0);
  set("RPM2Value", 20);
  settle();
  set("RPM1Value", 100);
  // 100 gives 16385, and the second engine's 20 gives -9829.
  EXPECT_EQ(update(), propellerSent(16385, -9829));
  set("RPM1Value", 99.95);
  EXPECT_TRUE(update().empty());
  set("RPM1Value", kNaN);
  EXPECT_TRUE(update().empty());
  // The second engine's value goes only with a change of the first.
  set("RPM2Value", 80);
  EXPECT_TRUE(update().empty());
  set("RPM1Value", 50);
  // 50 gives 1. The second engine's 80, held back until now, goes as 26214.4 - 16383, which
  // truncates to 9831.
  EXPECT_EQ(update(), propellerSent(1, 9831));
}

// The key raises a level by 5 each frame up to 40, and then it falls by 5. Each frame sets the
// position to -1 first, so a frame that wrote the position shows the level and one that did not
// still reads -1.
TEST_F(PlaneUpdateTest, BrakeKeyRampsUpForEightFramesThenDownToRest) {
  plane->onControlEvent(event(hostEvent("BRAKES")), connection);
  std::vector<double> left, right;
  for (int frame = 0; frame < 20; ++frame) {
    set("BrakeLPosition", -1);
    set("BrakeRPosition", -1);
    update();
    left.push_back(get("BrakeLPosition"));
    right.push_back(get("BrakeRPosition"));
  }
  // Once the level rests below 0 the position is no longer written.
  const std::vector<double> expected = {5,  10, 15, 20, 25, 30, 35, 40, 35, 30,
                                        25, 20, 15, 10, 5,  0,  -1, -1, -1, -1};
  EXPECT_EQ(left, expected);
  EXPECT_EQ(right, expected);
  EXPECT_EQ(plane->leftBrake().level, -5);
}

// A move of exactly the threshold is not more than it.
TEST_F(PlaneUpdateTest, AMoveOfExactlyATenthIsNotSent) {
  // Each value moves exactly 0.1 from the last sent 0, which is not more than a tenth. 0.2 does
  // go, as 65.536 - 16383 truncated to -16317. Only the first transmission is compared, because in
  // the 64-bit build the throttle's second engine follows it.
  const struct {
    const char* name;
    events::EventId id;
  } watched[] = {{"Throttle1Value", kThrottle1},
                 {"RPM1Value", kPropeller1},
                 {"BrakeLValue", kLeftBrake},
                 {"BrakeRValue", kRightBrake}};
  for (const auto& w : watched) set(w.name, 0);
  settle();
  for (const auto& w : watched) {
    for (const double value : {0.1, -0.1, 0.0}) {
      set(w.name, value);
      EXPECT_TRUE(update().empty()) << w.name << " " << value;
    }
    set(w.name, 0.2);
    const Sent sent = update();
    ASSERT_FALSE(sent.empty()) << w.name;
    EXPECT_EQ(sent.front(), (Transmitted{w.id, static_cast<std::int32_t>(0.2 * 327.68 - 16383)}));
    set(w.name, 0);
    update();
  }
}

TEST_F(PlaneUpdateTest, RepeatedBrakeKeysHoldTheBrakeAtFull) {
  settle();
  // A key on every frame keeps the left ramp active and the position held at 100. The right ramp
  // is never started and rests at -5.
  for (int frame = 0; frame < 30; ++frame) {
    plane->onControlEvent(event(hostEvent("BRAKES_LEFT")), connection);
    update();
  }
  EXPECT_EQ(get("BrakeLPosition"), 100);
  EXPECT_TRUE(plane->leftBrake().active);
  EXPECT_EQ(plane->rightBrake().level, -5);
}

TEST_F(PlaneUpdateTest, RudderEasesTheBrakeOnTheOtherSide) {
  settle();
  // Positive rudder eases the left brake and negative rudder eases the right. The first frame's 5
  // is scaled by 1 - |rudder|, so 0.5 gives 2.5 and -0.25 gives 3.75. NaN eases neither brake.
  const struct {
    double rudder, left, right;
  } cases[] = {{0.5, 2.5, 5}, {-0.25, 5, 3.75}, {0, 5, 5}, {kNaN, 5, 5}};
  for (const auto& c : cases) {
    panel.setSimVar("RUDDER POSITION", "Percent over 100", 0, c.rudder);
    // A new handler is made for each case, so the ramp starts from rest and the first frame reads
    // 5.
    plane = makePlane();
    plane->onControlEvent(event(hostEvent("BRAKES")), connection);
    update();
    EXPECT_DOUBLE_EQ(get("BrakeLPosition"), c.left) << "rudder " << c.rudder;
    EXPECT_DOUBLE_EQ(get("BrakeRPosition"), c.right) << "rudder " << c.rudder;
  }
}

// Any reading but exactly 0 is a set parking brake, one part way as well.
TEST_F(PlaneUpdateTest, SetParkingBrakeHoldsTheBrakePositionsAndValues) {
  for (const double reading : {1.0, 0.3, kNaN}) {
    SCOPED_TRACE(reading);
    plane = makePlane();
    set("BrakeLValue", 10);
    set("BrakeRValue", 20);
    setParkingBrake(reading);
    plane->onControlEvent(event(hostEvent("BRAKES")), connection);
    set("BrakeLPosition", 100);
    set("BrakeRPosition", 100);
    const Sent sent = update();
    // While the brake is parked, neither brake axis is sent and the positions stay as they were
    // set.
    for (const auto& s : sent) {
      EXPECT_NE(s.id, kLeftBrake);
      EXPECT_NE(s.id, kRightBrake);
    }
    EXPECT_EQ(get("BrakeLPosition"), 100);
    EXPECT_EQ(get("BrakeRPosition"), 100);
    EXPECT_EQ(plane->leftBrake().level, 5);  // the ramp runs all the same

    // Released, the brake values are sent as they are now.
    setParkingBrake(0);
    const Sent released = update();
    ASSERT_GE(released.size(), 2u);
    // The brakes are the last two transmissions. 10 gives 3276.8 - 16383 = -13106.2, truncated to
    // -13106, and 20 gives -9829.
    EXPECT_EQ(Sent(released.end() - 2, released.end()),
              (Sent{{kLeftBrake, -13106}, {kRightBrake, -9829}}));
    EXPECT_EQ(get("BrakeLPosition"), 10);
  }
}

TEST_F(PlaneUpdateTest, BrakeAxesKeepTheRampFromStarting) {
  settle();
  // The axis event first makes the brakes axis-driven, so the key that follows starts no ramp. The
  // axis at 0 gives (0 + 16383) / 327.68.
  plane->onControlEvent(event(hostEvent("AXIS_LEFT_BRAKE_SET"), 0), connection);
  plane->onControlEvent(event(hostEvent("BRAKES")), connection);
  update();
  EXPECT_EQ(plane->leftBrake().level, -5);
  EXPECT_EQ(plane->rightBrake().level, -5);
  EXPECT_DOUBLE_EQ(get("BrakeLPosition"), 16383 / 327.68);

  // A new handler object, as after a restart, takes brake keys again.
  plane = makePlane();
  plane->onControlEvent(event(hostEvent("BRAKES")), connection);
  update();
  EXPECT_EQ(plane->leftBrake().level, 5);
}

TEST_F(PlaneUpdateTest, FreezeChangesAreSentOnceEach) {
  settle();
  // By these steps a reading above 0.5 counts as frozen. 0.5 sends nothing from the starting 0,
  // 0.7 sends 1, 0.2 sends 0, and NaN after 0.2 sends nothing. Each change is sent on 66832 and
  // 66834, and also on 66835 in the 32-bit build.
  const struct {
    double freeze;
    bool sends;
    std::int32_t value;
  } steps[] = {{0.5, false, 0}, {0.7, true, 1},   {1, false, 1},
               {0.2, true, 0},  {kNaN, false, 0}, {2, true, 1}};
  for (const auto& step : steps) {
    set("AircraftFreeze", step.freeze);
    Sent expected;
    if (step.sends) {
      expected = {{66832, step.value}, {66834, step.value}};
#if QEV_HOST_32BIT
      expected.push_back({66835, step.value});
#endif
    }
    EXPECT_EQ(update(), expected) << "AircraftFreeze " << step.freeze;
  }
  // The state outlives the handler object.
  plane = makePlane();
  // Every id the new handler sends is below 66832, so none of the freeze ids is sent again.
  for (const auto& sent : update()) EXPECT_LT(sent.id, 66832u);
}

// Records the lever the update asks to re-map.
class LeverProbe : public events::EventsPlane {
 public:
  using EventsPlane::EventsPlane;
  // Records each lever the update asks about and answers 42. The update then writes that 42 to
  // Throttle1Position.
  double mapThrottleLever(double lever) override {
    levers.push_back(lever);
    return 42;
  }
  std::vector<double> levers;
};

TEST_F(PlaneUpdateTest, DetentChangesRemapTheThrottleLever) {
  const struct {
    double detent;
    std::size_t remaps;
  } steps[] = {{80, 0}, {80, 0}, {0, 1}, {0, 1}, {55.5, 2}, {kNaN, 3}, {kNaN, 4}, {55.5, 5}};
  auto probe = std::make_unique<LeverProbe>(context());
  LeverProbe& lever = *probe;
  plane = std::move(probe);
  std::size_t remaps = 0;
  for (const auto& step : steps) {
    set("Throttle1Position", 7);
    set("ThrottleDetentPosition", step.detent);
    update();
    EXPECT_EQ(lever.levers.size(), step.remaps) << "detent " << step.detent;
    // 42 appears only on the update that remapped. Otherwise the 7 just set stays.
    EXPECT_EQ(get("Throttle1Position"), step.remaps > remaps ? 42 : 7) << "detent " << step.detent;
    remaps = step.remaps;
  }
  EXPECT_EQ(lever.levers, std::vector<double>(5, -1));
}

TEST_F(PlaneUpdateTest, FirstUpdateRemapsALeverAwayFromTheDefaultDetent) {
  set("ThrottleDetentPosition", 0);
  auto probe = std::make_unique<LeverProbe>(context());
  LeverProbe& lever = *probe;
  plane = std::move(probe);
  update();
  update();
  EXPECT_EQ(lever.levers, std::vector<double>{-1});
  EXPECT_EQ(get("Throttle1Position"), 42);
}

class TrimUpdateTest : public PlaneUpdateTest {
 protected:
  // The trim indicator is the one the handler object looked up when it
  // registered its events.
  void SetUp() override {
    PlaneUpdateTest::SetUp();
    // The fixture is settled in set-up, so the sends of the first update are already out of the
    // way.
    settle();
  }
  void setTrim(double indicator) {
    // This sets the host's elevator trim indicator at index 0.
    panel.setSimVar("ELEVATOR TRIM INDICATOR", "position", 0, indicator);
  }
};

TEST_F(TrimUpdateTest, HeldElevatorTrimKeysStepTheTrimEachFrame) {
  // Each held key sends event 65706 with indicator × 16384, plus 50 for up or minus 50 for down.
  // So 0.5 gives 8242 and -0.25 gives -4146. Both keys held at 0 send 50 and then -50. NaN sends
  // nothing, and infinity clamps to the int32 top. The values are kept as the key's unsigned
  // number.
  const struct {
    bool up, down;
    double indicator;
    std::vector<std::uint32_t> values;
  } cases[] = {
      {true, false, 0.5, {8242}},
      {false, true, -0.25, {static_cast<std::uint32_t>(-4146)}},
      {true, true, 0, {50, static_cast<std::uint32_t>(-50)}},
      {true, true, kNaN, {}},
      {true, false, kInfinity, {static_cast<std::uint32_t>(kHighest)}},
      {false, false, 0.5, {}},
  };
  for (const auto& c : cases) {
    // The held flags are set in the shared state directly, without any keys.
    state.elevatorTrimUpHeld = c.up;
    state.elevatorTrimDownHeld = c.down;
    setTrim(c.indicator);
    // Each case runs two frames, to show that the step repeats on every frame and is not sent only
    // once.
    for (int frame = 0; frame < 2; ++frame) {
      const auto keys = keyEventsOf([&] { update(); });
      std::vector<std::uint32_t> values;
      for (const auto& key : keys) {
        EXPECT_EQ(key.eventId, 65706u);
        values.push_back(key.value);
      }
      EXPECT_EQ(values, c.values) << "indicator " << c.indicator << " up " << c.up;
    }
  }
}

TEST_F(TrimUpdateTest, HeldAileronTrimKeysRepeatUntilReleased) {
  plane->onCustomKeyEvent(event(events::customKey("Trim_Left")), connection);
  for (int frame = 0; frame < 3; ++frame) {
    const auto keys = keyEventsOf([&] { update(); });
    ASSERT_EQ(keys.size(), 1u);
    // Trim_Left sends 66276 on every frame while it is held.
    EXPECT_EQ(keys[0].eventId, 66276u);
  }
  plane->onCustomKeyEvent(event(events::customKey("Trim_Right")), connection);
  const auto both = keyEventsOf([&] { update(); });
  ASSERT_EQ(both.size(), 2u);
  // Trim_Right's 66277 follows the left key's event in the same frame.
  EXPECT_EQ(both[1].eventId, 66277u);
  plane->onCustomKeyEvent(event(events::customKeyRelease("Trim_Right")), connection);
  // After the right key's release, no aileron trim key is sent at all, including the left one.
  EXPECT_TRUE(keyEventsOf([&] { update(); }).empty());
}

TEST_F(TrimUpdateTest, ReleasingHeldControlsStopsEveryTrim) {
  setTrim(0);
  for (auto key : {events::customKey("Trim_Up"), events::customKey("Trim_Down"),
                   events::customKey("Trim_Left"), events::customKey("Trim_Right")}) {
    plane->onCustomKeyEvent(event(key), connection);
  }
  EXPECT_EQ(keyEventsOf([&] { update(); }).size(), 4u);
  // releaseHeldControls acts on the shared state, so the same handler sends nothing on the next
  // frame.
  events::releaseHeldControls(state);
  EXPECT_TRUE(keyEventsOf([&] { update(); }).empty());
}

// The new connection binds the keys again and delivers their release.
TEST_F(TrimUpdateTest, HeldTrimKeysKeepTrimmingWithARestartsNewHandler) {
  setTrim(0);
  for (auto key : {events::customKey("Trim_Up"), events::customKey("Trim_Left")}) {
    plane->onCustomKeyEvent(event(key), connection);
  }
  // With connectionRestarted set, the new handler keeps both held keys trimming on its first
  // update.
  state.connectionRestarted = true;
  plane = makePlane();
  EXPECT_EQ(keyEventsOf([&] { update(); }).size(), 2u);
  state.connectionRestarted = false;
  plane->onCustomKeyEvent(event(events::customKeyRelease("Trim_Up")), connection);
  plane->onCustomKeyEvent(event(events::customKeyRelease("Trim_Left")), connection);
  EXPECT_TRUE(keyEventsOf([&] { update(); }).empty());
}

}  // namespace
