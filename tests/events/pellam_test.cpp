/*
 * Tests what the Pellam (type 7) does. Its fuel selector events set "FSelPellamState" to 0, 1 or
 * 2. With the autopilot off, its elevator trim axis is passed on as host event 65766 carrying half
 * the data.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "events/families/high_wing_cockpit.h"
#include "tests/events/high_wing_fixture.h"

namespace {

using events_test::Transmitted;

class PellamTest : public events_test::HighWingFixture {
 protected:
  void SetUp() override { fly(7); }
};

TEST_F(PellamTest, FuelSelectorStates) {
  const std::pair<events::EventId, double> cases[] = {
      {events::kFuelSelectorLeft, 0},
      {events::kFuelSelectorAll, 1},
      {events::kFuelSelectorRight, 2},
  };
  for (const auto& [id, selected] : cases) {
    EXPECT_TRUE(control(id));
    EXPECT_EQ(get("FSelPellamState"), selected) << id;
  }
}

// Half the axis, rounded toward zero, as the host's trim axis event.
TEST_F(PellamTest, ElevatorTrimAxisDrivesTheHostTrimWhileTheAutopilotIsOff) {
  constexpr auto kTrim = events::customAxis("Elevator_Trim");
  constexpr std::int32_t kLowest = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t data;
    std::int32_t sent;
    std::int32_t sentInverted;
  };
  // Halving rounds toward zero, so -3 gives -1 and -1 gives 0. An inverted row negates the half,
  // and -(kLowest / 2) still fits in 32 bits.
  const Case cases[] = {
      {-3, -1, 1},
      {-1, 0, 0},
      {3, 1, -1},
      {-32768, -16384, 16384},
      {32767, 16383, -16383},
      {kLowest, kLowest / 2, -(kLowest / 2)},
  };
  autopilot(false);
  for (const bool inverted : {false, true}) {
    // The flag stays set, so the second pass runs every case inverted.
    if (inverted) invert(kTrim);
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.data) + (inverted ? " inverted" : ""));
      simconnect_host::clearCalls();
      EXPECT_TRUE(axis(kTrim, c.data));
      EXPECT_EQ(transmitted(),
                (std::vector<Transmitted>{{65766, inverted ? c.sentInverted : c.sent}}));
    }
  }
}

}  // namespace
