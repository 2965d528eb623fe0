#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/events/events_fixture.h"

namespace {

using events_test::EventsFixture;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct GateCase {
  double detent;
  double deadzone;
  double wire;
  double lever;
  double throttle;
};

class ThrottleGateTest : public EventsFixture {
 protected:
  double throughGate(events::EventsPlane& plane, const GateCase& c) {
    set("ThrottleDetentPosition", c.detent);
    set("ThrottleDetentDeadzone", c.deadzone);
    set("ThrottleGateWepWire", c.wire);
    return plane.mapThrottleLever(c.lever);
  }
};

TEST_F(ThrottleGateTest, VellocGivesNinetyThreePercentAtTheDetentAndTheWireDropsTheDeadzone) {
  identify(3, 40);
  auto plane = makePlane();
  const GateCase cases[] = {
      {80, 5, 0, 0, 0},           {80, 5, 0, 40, 46.5},
      {80, 5, 0, 80, 93},         {80, 5, 0, 85, 93},
      {80, 5, 0, 90, 95.33333},   {80, 5, 0, 100, 100},
      {80, 5, 1, 90, 96.5},       {80, 5, -1, 90, 96.5},
      {80, 5, 0.5, 90, 95.33333}, {80, 5, kNaN, 90, 95.33333},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(throughGate(*plane, c), c.throttle, 1e-5)
        << "detent " << c.detent << " deadzone " << c.deadzone << " wire " << c.wire << " lever "
        << c.lever;
  }
}

TEST_F(ThrottleGateTest, CorrinGivesEightyPercentAtTheDetentAndHasNoWire) {
  identify(1, 21);
  auto plane = makePlane();
  const GateCase cases[] = {
      {80, 5, 0, 40, 40}, {80, 5, 0, 82, 80}, {80, 5, 0, 90, 86.66667}, {80, 5, 0, 100, 100},
      {75, 0, 0, 60, 64}, {80, 5, 1, 82, 80}, {80, 5, 1, 90, 86.66667},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(throughGate(*plane, c), c.throttle, 1e-5)
        << "detent " << c.detent << " deadzone " << c.deadzone << " wire " << c.wire << " lever "
        << c.lever;
  }
}

// A negative lever asks for the last one again; the last lever belongs to the
// module, so a restart's new handler object still knows it.
TEST_F(ThrottleGateTest, NegativeLeverReusesTheLastLeverAcrossHandlerObjects) {
  struct Family {
    std::int32_t typeCode;
    double atDetent80;  // the gate's result for lever 60 at detent 80
    double atDetent50;  // for lever 60 at detent 50, deadzone 0
  };
  for (const Family f :
       {Family{3, 69.75, 93 + 10 * 7 / 50.0}, Family{1, 60, 80 + 10 * 20 / 50.0}}) {
    identify(f.typeCode, 0);
    auto first = makePlane();
    EXPECT_NEAR(throughGate(*first, {80, 5, 0, 60, 0}), f.atDetent80, 1e-9);
    EXPECT_NEAR(throughGate(*first, {80, 5, 0, -1, 0}), f.atDetent80, 1e-9);
    first.reset();
    auto second = makePlane();
    EXPECT_NEAR(throughGate(*second, {50, 0, 0, -1, 0}), f.atDetent50, 1e-9)
        << "type " << f.typeCode;
    EXPECT_NEAR(throughGate(*second, {50, 0, 0, kNaN, 0}), f.atDetent50, 1e-9)
        << "type " << f.typeCode;
  }
}

// Whatever the panel writes into the gate, and whatever lever arrives, the
// throttle is a number from 0 to 100 that follows the lever.
TEST_F(ThrottleGateTest, OddDetentsDeadzonesAndLeversStayWithinTheThrottleRange) {
  identify(3, 40);
  auto plane = makePlane();
  const GateCase cases[] = {
      // A detent at the bottom: all the travel is above it.
      {0, 0, 0, 0, 93},
      {0, 0, 0, 50, 96.5},
      {0, 0, 0, 100, 100},
      {-kInf, 0, 0, 100, 100},
      // A detent at the top: the travel above it is empty, levers beyond 100 count as 100.
      {100, 0, 0, 50, 46.5},
      {100, 0, 0, 100, 93},
      {100, 0, 0, 150, 93},
      {100, 5, 0, 100, 93},
      {kInf, 0, 0, 50, 46.5},
      // A deadzone reaching past the top, an infinite one, one that is not a number.
      {80, 30, 0, 100, 93},
      {80, kInf, 0, 100, 93},
      {80, -kInf, 0, 90, 96.5},
      {80, kNaN, 0, 90, 96.5},
      // No detent at all: no gate.
      {kNaN, 5, 0, 40, 40},
      {kNaN, 5, 0, 100, 100},
      // Levers beyond full travel.
      {80, 5, 0, 250, 100},
      {80, 5, 0, kInf, 100},
  };
  for (const auto& c : cases) {
    const double throttle = throughGate(*plane, c);
    EXPECT_NEAR(throttle, c.throttle, 1e-9)
        << "detent " << c.detent << " deadzone " << c.deadzone << " lever " << c.lever;
  }
}

// A detent or deadzone outside the usual travel is still a gate: the
// throttle follows the gate's two segments wherever they fall.
TEST_F(ThrottleGateTest, FiniteDetentsAndDeadzonesFollowTheGatesSegments) {
  const struct {
    std::int32_t typeCode;
    GateCase gate;
  } cases[] = {
      // Velloc: 93 at the detent.
      {3, {120, 0, 0, 50, 50 * 93 / 120.0}},
      {3, {120, 0, 0, 100, 100 * 93 / 120.0}},
      {3, {-10, 0, 0, 0, 10 * 7 / 110.0 + 93}},
      {3, {-10, 0, 0, 100, 100}},
      {3, {80, -5, 0, 70, 70 * 93 / 80.0}},
      {3, {80, -5, 0, 80, 5 * 7 / 25.0 + 93}},
      {3, {80, -5, 0, 90, 15 * 7 / 25.0 + 93}},
      // Corrin: 80 at the detent.
      {1, {120, 0, 0, 50, 50 * 80 / 120.0}},
      {1, {-10, 0, 0, 0, 10 * 20 / 110.0 + 80}},
      {1, {80, -5, 0, 90, 15 * 20 / 25.0 + 80}},
      // Far out, the gate still gives a throttle within its range.
      {3, {-1e308, 0, 0, 50, 100}},
      {3, {-1e308, -1e308, 0, 0, 100}},
      {3, {1e308, 0, 0, 100, 0}},
  };
  for (const auto& c : cases) {
    identify(c.typeCode, 0);
    auto plane = makePlane();
    EXPECT_NEAR(throughGate(*plane, c.gate), c.gate.throttle, 1e-9)
        << "type " << c.typeCode << " detent " << c.gate.detent << " deadzone " << c.gate.deadzone
        << " lever " << c.gate.lever;
  }
}

}  // namespace
