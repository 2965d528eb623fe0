/*
 * Checks the throttle and propeller handlers of the type-4 plane object against four engine levers
 * held in the variables "Throttle<n>Position" and "RPMLever<n>Position". Set events scale their
 * data as data / 163.83, and axis events as (data + 16383) / 327.68, so the host's ±16383 span
 * becomes 0 to 100. Steps are bounded only toward the side they move. Each handler claims only its
 * own id range: 29 to 68 for the propeller, 71 to 121 for the throttle. Only set and axis throttle
 * events pass through the overridable mapThrottleLever.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/events/events_fixture.h"

namespace {

using events::EventId;
using events_test::EventsFixture;

using Levers = std::array<double, 4>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class LeverHandlersTest : public EventsFixture {
 protected:
  // Every test here drives the one plane object made for type code 4.
  LeverHandlersTest() {
    identify(4);
    plane = makePlane();
  }

  // Engine n takes values[n - 1], so for example engine 3 of "Throttle"/"Position" is
  // "Throttle3Position".
  void setLevers(const std::string& prefix, const std::string& suffix, const Levers& values) {
    for (int engine = 1; engine <= 4; ++engine) {
      set(prefix + std::to_string(engine) + suffix, values[engine - 1]);
    }
  }
  Levers levers(const std::string& prefix, const std::string& suffix) const {
    Levers values{};
    for (int engine = 1; engine <= 4; ++engine) {
      values[engine - 1] = get(prefix + std::to_string(engine) + suffix);
    }
    return values;
  }

  std::unique_ptr<events::EventsPlane> plane;
};

struct LeverCase {
  EventId id;
  std::int32_t data;
  Levers expected;
};

// From levers at 10, 20, 30 and 40.
TEST_F(LeverHandlersTest, ThrottleEventsMoveTheirLevers) {
  // Steps move by 5, or by 1 for the SMALL events. FULL gives 100 and CUT gives 0. THROTTLE_10 to
  // THROTTLE_90 set engine 1 only. A set of 16383 gives 16383 / 163.83 = 100, and an axis of
  // -16383 gives 0.
  const LeverCase cases[] = {
      {71, 0, {100, 100, 100, 100}},  // THROTTLE_FULL
      {73, 0, {10, 100, 30, 40}},     // THROTTLE2_FULL
      {76, 0, {15, 25, 35, 45}},      // THROTTLE_INCR
      {101, 0, {15, 25, 35, 45}},     // INCREASE_THROTTLE
      {80, 0, {10, 20, 30, 45}},      // THROTTLE4_INCR
      {81, 0, {11, 21, 31, 41}},      // THROTTLE_INCR_SMALL
      {82, 0, {11, 20, 30, 40}},      // THROTTLE1_INCR_SMALL
      {86, 0, {5, 15, 25, 35}},       // THROTTLE_DECR
      {102, 0, {5, 15, 25, 35}},      // DECREASE_THROTTLE
      {88, 0, {10, 15, 30, 40}},      // THROTTLE2_DECR
      {91, 0, {9, 19, 29, 39}},       // THROTTLE_DECR_SMALL
      {94, 0, {10, 20, 29, 40}},      // THROTTLE3_DECR_SMALL
      {96, 0, {0, 0, 0, 0}},          // THROTTLE_CUT
      {100, 0, {10, 20, 30, 0}},      // THROTTLE4_CUT
      {103, 0, {10, 20, 30, 40}},     // THROTTLE_10: engine 1 only
      {107, 0, {50, 20, 30, 40}},     // THROTTLE_50
      {111, 0, {90, 20, 30, 40}},     // THROTTLE_90
      {112, 16383, {16383 / 163.83, 16383 / 163.83, 16383 / 163.83, 16383 / 163.83}},
      {115, 8192, {10, 20, 8192 / 163.83, 40}},  // THROTTLE3_SET
      {117, -16383, {0, 0, 0, 0}},               // AXIS_THROTTLE_SET
      {118, 0, {16383 / 327.68, 20, 30, 40}},    // AXIS_THROTTLE1_SET
      {121, 16383, {10, 20, 30, 32766 / 327.68}},
  };
  for (const auto& c : cases) {
    // Resetting the levers before each case keeps the cases independent.
    setLevers("Throttle", "Position", {10, 20, 30, 40});
    EXPECT_TRUE(plane->onThrottleEvent(event(c.id, c.data), nullptr)) << c.id;
    const Levers after = levers("Throttle", "Position");
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], c.expected[i]) << c.id << " " << i;
  }
}

TEST_F(LeverHandlersTest, PropellerEventsMoveTheirLevers) {
  // The propeller runs the other way round from the names: LO pushes the lever full forward to 100
  // and HI pulls it back to 0.
  const LeverCase cases[] = {
      {29, 0, {100, 100, 100, 100}},  // PROP_PITCH_LO: full forward
      {31, 0, {10, 100, 30, 40}},     // PROP_PITCH2_LO
      {34, 0, {0, 0, 0, 0}},          // PROP_PITCH_HI: fully back
      {38, 0, {10, 20, 30, 0}},       // PROP_PITCH4_HI
      {39, 0, {15, 25, 35, 45}},      // PROP_PITCH_INCR
      {40, 0, {15, 20, 30, 40}},      // PROP_PITCH1_INCR
      {44, 0, {11, 21, 31, 41}},      // PROP_PITCH_INCR_SMALL
      {47, 0, {10, 20, 31, 40}},      // PROP_PITCH3_INCR_SMALL
      {49, 0, {5, 15, 25, 35}},       // PROP_PITCH_DECR
      {51, 0, {10, 15, 30, 40}},      // PROP_PITCH2_DECR
      {54, 0, {9, 19, 29, 39}},       // PROP_PITCH_DECR_SMALL
      {58, 0, {10, 20, 30, 39}},      // PROP_PITCH4_DECR_SMALL
      {59, 8192, {8192 / 163.83, 8192 / 163.83, 8192 / 163.83, 8192 / 163.83}},
      {62, 0, {10, 20, 0, 40}},  // PROP_PITCH3_SET
      {64, 16383, {32766 / 327.68, 32766 / 327.68, 32766 / 327.68, 32766 / 327.68}},
      {66, -16383, {10, 0, 30, 40}},  // AXIS_PROPELLER2_SET
      {68, 0, {10, 20, 30, 16383 / 327.68}},
  };
  for (const auto& c : cases) {
    setLevers("RPMLever", "Position", {10, 20, 30, 40});
    EXPECT_TRUE(plane->onPropellerEvent(event(c.id, c.data), nullptr)) << c.id;
    const Levers after = levers("RPMLever", "Position");
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], c.expected[i]) << c.id << " " << i;
  }
}

TEST_F(LeverHandlersTest, ScalesAtTheEndsOfTheirRanges) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // 113 and 118 are engine 1's throttle set and axis events, and the propeller's matching events
  // lie 53 lower. For example, a set of 8192 gives 8192 / 163.83 ≈ 50.003, while an axis of 0
  // gives 16383 / 327.68 ≈ 49.997.
  const struct {
    EventId id;  // engine 1's set or axis event
    std::int32_t data;
    double expected;
  } cases[] = {
      {113, 16383, 99.99999999999999},
      {113, 8192, 50.00305194408838},
      {113, 0, 0},
      {118, -16383, 0},
      {118, 0, 49.996948242187500},
      {118, 16383, 99.993896484375},
      // Data far outside the host's range still converts without overflow.
      {118, kMax, (2147483647.0 + 16383) / 327.68},
      {118, kMin, (-2147483648.0 + 16383) / 327.68},
      {113, kMin, -2147483648.0 / 163.83},
  };
  for (const auto& c : cases) {
    set("Throttle1Position", 33);
    plane->onThrottleEvent(event(c.id, c.data), nullptr);
    // A negative lever asks the throttle map for the lever again, which
    // the base answers with the lever as it stands.
    const double throttle = c.expected < 0 ? 33 : c.expected;
    EXPECT_DOUBLE_EQ(get("Throttle1Position"), throttle) << c.id << " " << c.data;
    // The propeller has no map, so it takes even a negative result as it stands.
    plane->onPropellerEvent(event(c.id - 53, c.data), nullptr);
    EXPECT_DOUBLE_EQ(get("RPMLever1Position"), c.expected) << c.id - 53 << " " << c.data;
  }
}

// The bounds apply to the steps only, and a lever holding NaN ends at the
// bound its step moves toward.
TEST_F(LeverHandlersTest, StepsStopAtTheirBounds) {
  // The throttle ids are engine 2's INCR (78, +5), INCR_SMALL (83, +1), DECR (88, -5) and
  // DECR_SMALL (93, -1). An increase caps at 100 and a decrease floors at 0, with nothing on the
  // other side. So 120 - 1 gives 119, -3 + 5 gives 2, and an infinite lever moving away from its
  // bound stays infinite.
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double lever;
    EventId throttleId;  // engine 2; the propeller event of the same step is 37 lower
    double expected;
  } cases[] = {
      {98, 78, 100},   {99.5, 83, 100}, {0.5, 88, 0},   {0.5, 93, 0},
      {kNaN, 78, 100}, {kNaN, 83, 100}, {kNaN, 88, 0},  {kNaN, 93, 0},
      {120, 83, 100},  {120, 93, 119},  {-3, 93, 0},    {-3, 78, 2},
      {inf, 78, 100},  {-inf, 88, 0},   {inf, 93, inf}, {-inf, 78, -inf},
  };
  for (const auto& c : cases) {
    set("Throttle2Position", c.lever);
    set("RPMLever2Position", c.lever);
    plane->onThrottleEvent(event(c.throttleId), nullptr);
    plane->onPropellerEvent(event(c.throttleId - 37), nullptr);
    // An exact compare, because some of the expected values are infinite.
    EXPECT_EQ(get("Throttle2Position"), c.expected) << c.lever << " " << c.throttleId;
    EXPECT_EQ(get("RPMLever2Position"), c.expected) << c.lever << " " << c.throttleId - 37;
  }
}

TEST_F(LeverHandlersTest, HandlersTakeTheirOwnRangeOnly) {
  // The ids fall below, between and above the two ranges, and none of them may touch a lever.
  for (EventId id : {0u, 28u, 69u, 70u, 122u, 65588u}) {
    setLevers("Throttle", "Position", {10, 20, 30, 40});
    setLevers("RPMLever", "Position", {10, 20, 30, 40});
    EXPECT_FALSE(plane->onThrottleEvent(event(id, 100), nullptr)) << id;
    EXPECT_FALSE(plane->onPropellerEvent(event(id, 100), nullptr)) << id;
    EXPECT_EQ(levers("Throttle", "Position"), (Levers{10, 20, 30, 40})) << id;
    EXPECT_EQ(levers("RPMLever", "Position"), (Levers{10, 20, 30, 40})) << id;
  }
  // Each handler refuses the lowest id of the other handler's range.
  EXPECT_FALSE(plane->onThrottleEvent(event(29), nullptr));
  EXPECT_FALSE(plane->onPropellerEvent(event(71), nullptr));
}

// A lever negative asks for the lever again: the base answers with engine
// 1's lever as it stands, never with the negative value itself.
TEST_F(LeverHandlersTest, BaseThrottleMapReturnsTheLeverOrTheCurrentOne) {
  set("Throttle1Position", 42);
  // Zero and positive levers come back unchanged, and any negative lever returns
  // Throttle1Position. With NaN there, NaN comes back.
  EXPECT_EQ(plane->mapThrottleLever(37.5), 37.5);
  EXPECT_EQ(plane->mapThrottleLever(0), 0);
  EXPECT_EQ(plane->mapThrottleLever(-1), 42);
  EXPECT_EQ(plane->mapThrottleLever(-0.25), 42);
  set("Throttle1Position", kNaN);
  EXPECT_TRUE(std::isnan(plane->mapThrottleLever(-1)));
}

// A throttle gate halves the lever and counts its calls.
class GatedPlane : public events::EventsPlane {
 public:
  using EventsPlane::EventsPlane;
  // Halving makes the effect of the gate visible in the lever values, and the counter shows how
  // often it runs.
  double mapThrottleLever(double lever) override {
    ++calls;
    return lever / 2;
  }
  int calls = 0;
};

TEST_F(LeverHandlersTest, OnlySetAndAxisThrottleEventsPassTheGate) {
  const struct {
    EventId id;
    std::int32_t data;
    int gateCalls;
    Levers expected;
  } cases[] = {
      {112, 16383, 1, {16383 / 327.66, 16383 / 327.66, 16383 / 327.66, 16383 / 327.66}},
      {117, 16383, 1, {32766 / 655.36, 32766 / 655.36, 32766 / 655.36, 32766 / 655.36}},
      {119, -16383, 1, {10, 0, 30, 40}},
      {71, 0, 0, {100, 100, 100, 100}},
      {107, 0, 0, {50, 20, 30, 40}},
      {76, 0, 0, {15, 25, 35, 45}},
  };
  for (const auto& c : cases) {
    GatedPlane gated(context());
    setLevers("Throttle", "Position", {10, 20, 30, 40});
    gated.onThrottleEvent(event(c.id, c.data), nullptr);
    EXPECT_EQ(gated.calls, c.gateCalls) << c.id;
    const Levers after = levers("Throttle", "Position");
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(after[i], c.expected[i]) << c.id << " " << i;
  }
  GatedPlane gated(context());
  gated.onPropellerEvent(event(59, 8192), nullptr);
  gated.onPropellerEvent(event(64, 0), nullptr);
  // Propeller set and axis events never reach the throttle gate.
  EXPECT_EQ(gated.calls, 0);
}

}  // namespace
