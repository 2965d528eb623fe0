/*
 * Checks the brakes of the Velloc (type 3) and the Tamber (type 2), which pull a parking-brake
 * lever. Each case flies the parameter's aircraft and sets the host's parking-brake indicator and
 * the lever drag. It then sends one brake key or brake axis event. It reads which ramps run, the
 * brake positions and what went to the host. A release of the parking brake shows as one
 * PARKING_BRAKES transmission with data 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/input/host_event_map.h"
#include "tests/events/plane_fixture.h"

namespace {

using events::hostEvent;
using events_test::PlaneFixture;
using events_test::Transmitted;

const Transmitted kReleaseParkingBrake{hostEvent("PARKING_BRAKES"), 0};

// The Velloc and the Tamber pull a parking-brake lever: while it is pulled
// ("ParkingBrakeLeverDrag" not 0), the brakes leave the parking brake alone.
class ParkingBrakeLeverTest : public PlaneFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { fly(GetParam()); }
  // This writes 1 or 0 to the host's parking-brake indicator, at index 0.
  void parkingBrake(bool set) { setParkingBrake(set ? 1 : 0); }
};

TEST_P(ParkingBrakeLeverTest,
       BrakeKeysStartTheirRampsAndReleaseTheParkingBrakeUnlessTheLeverIsPulled) {
  struct Case {
    events::EventId id;
    bool left, right;
    bool parked;
    double lever;
    bool releases;
  };
  // Keys start their ramps whatever the lever reads. Only the release is held back: it is skipped
  // when the lever reads anything but 0 (0.3 counts as pulled) or when the parking brake is
  // already off.
  const Case cases[] = {
      {hostEvent("BRAKES"), true, true, true, 0, true},
      {hostEvent("BRAKES"), true, true, true, 1, false},
      {hostEvent("BRAKES"), true, true, false, 0, false},
      {hostEvent("BRAKES_LEFT"), true, false, true, 0, true},
      {hostEvent("BRAKES_RIGHT"), false, true, true, 0.3, false},
  };
  for (const auto& c : cases) {
    // A new handler is made for each case, so one case's brake state does not carry over.
    plane = makePlane();
    parkingBrake(c.parked);
    set("ParkingBrakeLeverDrag", c.lever);
    // The calls are cleared after set-up, so transmitted() sees only what the key caused.
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(plane->leftBrake().active, c.left) << c.id;
    EXPECT_EQ(plane->rightBrake().active, c.right) << c.id;
    EXPECT_EQ(transmitted(), c.releases ? std::vector<Transmitted>{kReleaseParkingBrake}
                                        : std::vector<Transmitted>{})
        << c.id << " lever " << c.lever;
  }
}

TEST_P(ParkingBrakeLeverTest, BrakeAxesBrakeOnlyWithTheParkingBrakeOff) {
  set("BrakeLPosition", 40);
  set("BrakeRPosition", 40);

  EXPECT_TRUE(control(hostEvent("AXIS_LEFT_BRAKE_SET"), 16383));
  // The axis maps as (data + 16383) / 327.68. So 16383 gives about 99.994, and -16383 gives 0.
  EXPECT_NEAR(get("BrakeLPosition"), 99.994, 1e-3);
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), -16383));
  EXPECT_EQ(get("BrakeRPosition"), 0);
  // Axis input marks each brake as axis-driven. That mark is what stops the key ramps at the end
  // of this test.
  EXPECT_TRUE(plane->leftBrake().axisDriven);
  EXPECT_TRUE(plane->rightBrake().axisDriven);
  EXPECT_TRUE(transmitted().empty());

  // Parked with the lever pulled: nothing at all.
  parkingBrake(true);
  set("ParkingBrakeLeverDrag", 1);
  set("BrakeLPosition", 40);
  EXPECT_TRUE(control(hostEvent("AXIS_LEFT_BRAKE_SET"), 0));
  EXPECT_EQ(get("BrakeLPosition"), 40);
  EXPECT_TRUE(transmitted().empty());

  // Parked with the lever home: the axis releases the parking brake and both brakes.
  set("ParkingBrakeLeverDrag", 0);
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), 16383));
  EXPECT_EQ(get("BrakeLPosition"), 0);
  EXPECT_EQ(get("BrakeRPosition"), 0);
  EXPECT_EQ(transmitted(), std::vector<Transmitted>{kReleaseParkingBrake});

  // After an axis, the keys only release the parking brake.
  simconnect_host::clearCalls();
  // With the brakes axis-driven, the key starts no ramp but still releases the parking brake.
  EXPECT_TRUE(control(hostEvent("BRAKES")));
  EXPECT_FALSE(plane->leftBrake().active);
  EXPECT_FALSE(plane->rightBrake().active);
  EXPECT_EQ(transmitted(), std::vector<Transmitted>{kReleaseParkingBrake});
}

// Parameter 3 is the Velloc and 2 is the Tamber. The lambda names the instances.
INSTANTIATE_TEST_SUITE_P(VellocAndTamber, ParkingBrakeLeverTest, ::testing::Values(3, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 3 ? std::string("Velloc") : std::string("Tamber");
                         });

}  // namespace
