#include <gtest/gtest.h>

#include <vector>

#include "events/host_event_map.h"
#include "tests/events/events_fixture.h"
#include "tests/events/transmissions.h"

namespace {

using events::hostEvent;
using events_test::EventsFixture;
using events_test::Transmission;
using events_test::transmissions;

const Transmission kReleaseParkingBrake{hostEvent("PARKING_BRAKES"), 0};

// The Velloc and the Tamber pull a parking-brake lever: while it is pulled
// ("ParkingBrakeLeverDrag" not 0), the brakes leave the parking brake alone.
class ParkingBrakeLeverTest : public EventsFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    identify(GetParam(), 0);
    plane = makePlane();
    connection = openConnection();
    simconnect_host::clearCalls();
  }
  void parkingBrake(bool set) {
    panel.setSimVar("BRAKE PARKING INDICATOR", "bool", 0, set ? 1 : 0);
  }
  bool control(events::EventId id, std::int32_t data = 0) {
    return plane->onControlEvent(event(id, data), connection);
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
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
  const Case cases[] = {
      {hostEvent("BRAKES"), true, true, true, 0, true},
      {hostEvent("BRAKES"), true, true, true, 1, false},
      {hostEvent("BRAKES"), true, true, false, 0, false},
      {hostEvent("BRAKES_LEFT"), true, false, true, 0, true},
      {hostEvent("BRAKES_RIGHT"), false, true, true, 0.3, false},
  };
  for (const auto& c : cases) {
    plane = makePlane();
    parkingBrake(c.parked);
    set("ParkingBrakeLeverDrag", c.lever);
    simconnect_host::clearCalls();
    EXPECT_TRUE(control(c.id));
    EXPECT_EQ(plane->leftBrake().active, c.left) << c.id;
    EXPECT_EQ(plane->rightBrake().active, c.right) << c.id;
    EXPECT_EQ(transmissions(), c.releases ? std::vector<Transmission>{kReleaseParkingBrake}
                                          : std::vector<Transmission>{})
        << c.id << " lever " << c.lever;
  }
}

TEST_P(ParkingBrakeLeverTest, BrakeAxesBrakeOnlyWithTheParkingBrakeOff) {
  set("BrakeLPosition", 40);
  set("BrakeRPosition", 40);

  EXPECT_TRUE(control(hostEvent("AXIS_LEFT_BRAKE_SET"), 16383));
  EXPECT_NEAR(get("BrakeLPosition"), 99.994, 1e-3);
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), -16383));
  EXPECT_EQ(get("BrakeRPosition"), 0);
  EXPECT_TRUE(plane->leftBrake().axisDriven);
  EXPECT_TRUE(plane->rightBrake().axisDriven);
  EXPECT_TRUE(transmissions().empty());

  // Parked with the lever pulled: nothing at all.
  parkingBrake(true);
  set("ParkingBrakeLeverDrag", 1);
  set("BrakeLPosition", 40);
  EXPECT_TRUE(control(hostEvent("AXIS_LEFT_BRAKE_SET"), 0));
  EXPECT_EQ(get("BrakeLPosition"), 40);
  EXPECT_TRUE(transmissions().empty());

  // Parked with the lever home: the axis releases the parking brake and both brakes.
  set("ParkingBrakeLeverDrag", 0);
  EXPECT_TRUE(control(hostEvent("AXIS_RIGHT_BRAKE_SET"), 16383));
  EXPECT_EQ(get("BrakeLPosition"), 0);
  EXPECT_EQ(get("BrakeRPosition"), 0);
  EXPECT_EQ(transmissions(), std::vector<Transmission>{kReleaseParkingBrake});

  // After an axis, the keys only release the parking brake.
  simconnect_host::clearCalls();
  EXPECT_TRUE(control(hostEvent("BRAKES")));
  EXPECT_FALSE(plane->leftBrake().active);
  EXPECT_FALSE(plane->rightBrake().active);
  EXPECT_EQ(transmissions(), std::vector<Transmission>{kReleaseParkingBrake});
}

INSTANTIATE_TEST_SUITE_P(VellocAndTamber, ParkingBrakeLeverTest, ::testing::Values(3, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 3 ? std::string("Velloc") : std::string("Tamber");
                         });

}  // namespace
