// Values the module computes as doubles and sends as 32-bit event data, one
// rule for every family: a value beyond the 32-bit range goes as the bound on
// its side, and NaN sends nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "events/input/host_event_map.h"
#include "tests/events/events_fixture.h"

namespace {

using events::EventId;
using events::hostEvent;
using events_test::EventsFixture;

constexpr std::int32_t kHighest = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
const double kNaN = std::nan("");
// The host's key event that sets the elevator trim.
constexpr std::uint32_t kElevatorTrimSet = 65706;

struct Family {
  const char* name;
  std::int32_t typeCode;
  std::int32_t mark;
};

class EventDataSaturationTest : public EventsFixture {
 protected:
  void load(const Family& family) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    state = events::ControlState{};  // no key held from the case before
    identify(family.typeCode, family.mark);
    panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, 0);
    plane = makePlane();
    connection = openConnection();
    plane->registerEvents(connection);
    // The first update sends every watched value; the cases start after it.
    plane->update(connection);
  }

  // The data of each transmission of this id in one update.
  std::vector<std::int32_t> sentInOneUpdate(EventId id) {
    simconnect_host::clearCalls();
    plane->update(connection);
    std::vector<std::int32_t> data;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function == "SimConnect_TransmitClientEvent" && std::stoul(call.args[1]) == id)
        data.push_back(static_cast<std::int32_t>(std::stoul(call.args[2])));
    }
    return data;
  }

  // The values of the elevator trim key events of one update.
  std::vector<std::uint32_t> trimKeysInOneUpdate() {
    const auto before = panel.keyEvents().size();
    plane->update(connection);
    std::vector<std::uint32_t> values;
    for (auto i = before; i < panel.keyEvents().size(); ++i)
      if (panel.keyEvents()[i].eventId == kElevatorTrimSet)
        values.push_back(panel.keyEvents()[i].value);
    return values;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
};

struct ValueCase {
  double value;
  std::vector<std::int32_t> sent;
};

const ValueCase kSurfaceCases[] = {
    {1e12, {kHighest}},  // x 163.83, far beyond the range
    {50, {8191}},       {-1e12, {kLowest}}, {std::numeric_limits<double>::infinity(), {kHighest}},
    {kNaN, {}},
};

TEST_F(EventDataSaturationTest, SurfaceValuesSaturateInEveryFamilyThatSendsThem) {
  const Family families[] = {
    {"Drevan", 5, 0},
    {"Lumeth", 6, 180},
    {"Pellam", 7, 180},
    {"Sarvik", 8, 190},
    {"Fennic", 9, 20},
    {"Oskil", 10, 70},
#if !QEV_HOST_32BIT
    {"Ghellan", 11, 10},
    {"Morvath", 12, 110},
#endif
  };
  for (const Family& family : families) {
    load(family);
    for (const ValueCase& c : kSurfaceCases) {
      set("ElevatorValue", c.value);
      EXPECT_EQ(sentInOneUpdate(events::kAxisElevatorSet), c.sent)
          << family.name << " ElevatorValue " << c.value;
    }
  }
}

TEST_F(EventDataSaturationTest, TheVellocsRudderSaturatesEveryFrame) {
  load({"Velloc", 3, 40});
  for (const ValueCase& c : kSurfaceCases) {
    set("RudderValueVelloc", c.value);
    EXPECT_EQ(sentInOneUpdate(events::kAxisRudderSet), c.sent) << c.value;
  }
}

// The base update's levers and brakes: percent x 327.68 - 16383.
TEST_F(EventDataSaturationTest, WatchedLeversAndBrakesSaturate) {
  const struct {
    const char* variable;
    EventId id;
  } watched[] = {
      {"Throttle1Value", hostEvent("AXIS_THROTTLE1_SET")},
      {"RPM1Value", hostEvent("AXIS_PROPELLER1_SET")},
      {"BrakeLValue", hostEvent("AXIS_LEFT_BRAKE_SET")},
      {"BrakeRValue", hostEvent("AXIS_RIGHT_BRAKE_SET")},
  };
  const ValueCase cases[] = {
      {1e12, {kHighest}},
      {50, {1}},
      {-1e12, {kLowest}},
      {-std::numeric_limits<double>::infinity(), {kLowest}},
  };
  load({"Harrox", 4, 0});
  for (const auto& w : watched) {
    for (const ValueCase& c : cases) {
      set(w.variable, c.value);
      EXPECT_EQ(sentInOneUpdate(w.id), c.sent) << w.variable << " " << c.value;
    }
  }
#if !QEV_HOST_32BIT
  // The second engine's throttle goes with a change of the first's.
  const ValueCase secondThrottle[] = {{1e12, {kHighest}}, {-1e12, {kLowest}}, {kNaN, {}}};
  for (const ValueCase& c : secondThrottle) {
    set("Throttle2Value", c.value);
    set("Throttle1Value", get("Throttle1Value") == 10 ? 20 : 10);
    EXPECT_EQ(sentInOneUpdate(hostEvent("AXIS_THROTTLE2_SET")), c.sent) << c.value;
  }
#endif
}

// A held trim key sends the indicator x 16384 +/- 50 every frame, from the
// base handler's flags or the Sarvik's own.
TEST_F(EventDataSaturationTest, HeldTrimKeysSaturateAndSendNothingForNaN) {
  const Family families[] = {{"Harrox", 4, 0}, {"Pellam", 7, 180}, {"Sarvik", 8, 190}};
  const struct {
    EventId key;
    double indicator;
    std::vector<std::uint32_t> sent;
  } cases[] = {
      {events::customKey("Trim_Up"), 0.5, {8242}},
      {events::customKey("Trim_Up"), 1e6, {static_cast<std::uint32_t>(kHighest)}},
      {events::customKey("Trim_Down"), -1e6, {static_cast<std::uint32_t>(kLowest)}},
      {events::customKey("Trim_Up"), kNaN, {}},
      {events::customKey("Trim_Down"), kNaN, {}},
  };
  for (const Family& family : families) {
    for (const auto& c : cases) {
      load(family);
      panel.setSimVar("ELEVATOR TRIM INDICATOR", "position", 0, c.indicator);
      plane->onCustomKeyEvent(event(c.key), connection);
      EXPECT_EQ(trimKeysInOneUpdate(), c.sent)
          << family.name << " key " << c.key << " indicator " << c.indicator;
    }
  }
}

}  // namespace
