// What only the Ghellan twin does: two manual mixture levers. The cockpit it
// shares with the Oskil trainer, and what each registers, are tested in
// ghellan_cockpit_test.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/events/ghellan_style_fixture.h"

#if !QEV_HOST_32BIT

namespace {

using events_test::PlaneFixture;

constexpr const char* kFirstLever = "Eng1_MixtureManualLever";
constexpr const char* kSecondLever = "Eng2_MixtureManualLever";

class GhellanTest : public PlaneFixture {
 protected:
  void SetUp() override { fly(events_test::kGhellan); }

  bool mixture(events::EventId id, std::int32_t data = 0) {
    return plane->onMixtureEvent(event(id, data), connection);
  }
};

TEST_F(GhellanTest, MixtureEventsMoveTheirEnginesLevers) {
  struct Case {
    events::EventId id;
    std::int32_t data;
    double first;  // both levers start at these
    double second;
    double firstAfter;
    double secondAfter;
  };
  const double half = 16383 / 327.68;
  const Case cases[] = {
      {1, 0, 10, 20, half, half},          // AXIS_MIXTURE_SET
      {2, 16383, 10, 20, 99.994, 99.994},  // MIXTURE_SET
      {3, 0, 10, 20, 100, 100},            // MIXTURE_RICH
      {4, 0, 10, 20, 0, 0},                // MIXTURE_LEAN
      {5, 0, 97, 20, 100, 25},             // MIXTURE_INCR
      {6, 0, 99.5, 20, 100, 21},           // MIXTURE_INCR_SMALL
      {7, 0, 3, 20, 0, 15},                // MIXTURE_DECR
      {8, 0, 0.4, 20, 0, 19},              // MIXTURE_DECR_SMALL
      {9, -16383, 10, 20, 0, 20},          // AXIS_MIXTURE1_SET
      {10, 0, 10, 20, half, 20},           // MIXTURE1_SET
      {11, 0, 10, 20, 100, 20},            // MIXTURE1_RICH
      {12, 0, 10, 20, 0, 20},              // MIXTURE1_LEAN
      {13, 0, 10, 20, 15, 20},             // MIXTURE1_INCR
      {14, 0, 10, 20, 11, 20},             // MIXTURE1_INCR_SMALL
      {15, 0, 10, 20, 5, 20},              // MIXTURE1_DECR
      {16, 0, 10, 20, 9, 20},              // MIXTURE1_DECR_SMALL
      {17, 16383, 10, 20, 10, 99.994},     // AXIS_MIXTURE2_SET
      {18, -16383, 10, 20, 10, 0},         // MIXTURE2_SET
      {19, 0, 10, 20, 10, 100},            // MIXTURE2_RICH
      {20, 0, 10, 20, 10, 0},              // MIXTURE2_LEAN
      {21, 0, 10, 98, 10, 100},            // MIXTURE2_INCR
      {22, 0, 10, 20, 10, 21},             // MIXTURE2_INCR_SMALL
      {23, 0, 10, 4, 10, 0},               // MIXTURE2_DECR
      {24, 0, 10, 20, 10, 19},             // MIXTURE2_DECR_SMALL
      // Out of the levers' travel: data beyond the axis range, or a lever
      // another gauge left outside it.
      {2, std::numeric_limits<std::int32_t>::max(), 10, 20, 100, 100},
      {1, std::numeric_limits<std::int32_t>::min(), 10, 20, 0, 0},
      {6, 0, -50, 150, 0, 100},
      {7, 0, 150, std::numeric_limits<double>::quiet_NaN(), 100, 0},
  };
  for (const auto& c : cases) {
    set(kFirstLever, c.first);
    set(kSecondLever, c.second);
    EXPECT_TRUE(mixture(c.id, c.data)) << c.id;
    EXPECT_NEAR(get(kFirstLever), c.firstAfter, 0.0005) << "id " << c.id << " data " << c.data;
    EXPECT_NEAR(get(kSecondLever), c.secondAfter, 0.0005) << "id " << c.id << " data " << c.data;
  }
  // The unmapped ids of the mixture block are not the levers'.
  for (const events::EventId id : {25u, 26u}) {
    set(kFirstLever, 10);
    EXPECT_FALSE(mixture(id, 0)) << id;
    EXPECT_EQ(get(kFirstLever), 10);
  }
}

}  // namespace

#endif
