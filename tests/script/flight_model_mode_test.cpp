/*
 * Tests of CustomFlightModel, one apply call per frame: each test sets script outputs and the
 * host's pause and freeze state, then checks the freeze events sent through the SimConnect host,
 * the CustomFMEnabledByLua variable and the overrides the model writes. The fixture maps the three
 * freeze events on the connection before the model registers its variables.
 */
#include "script/flight_model_mode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bridge/panels.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"

namespace {

using Actions = std::vector<std::pair<std::string, DWORD>>;

class FlightModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simconnect_host::reset();
    // Without the kept history hostActions would have nothing for frame to slice.
    simconnect_host::keepHistory();
    host.installInto(ImportTable);
    ASSERT_EQ(SimConnect_Open(&connection, "Qev sound", nullptr, 0, nullptr, 0), S_OK);
    SimConnect_MapClientEventToSimEvent(connection, 66832, "FREEZE_LATITUDE_LONGITUDE_SET");
    SimConnect_MapClientEventToSimEvent(connection, 66834, "FREEZE_ALTITUDE_SET");
    SimConnect_MapClientEventToSimEvent(connection, 66835, "FREEZE_ATTITUDE_SET");
    model.registerVariables();
  }
  void TearDown() override { simconnect_host::reset(); }

  // Only the actions recorded after the count taken before apply are returned, so each frame sees
  // just its own events.
  Actions frame(double paused, double frozen) {
    host.set("Paused", paused);
    host.setSimVar("IS LATITUDE LONGITUDE FREEZE ON", "bool", 0, frozen);
    const auto before = simconnect_host::hostActions().size();
    model.apply(outputs, connection);
    Actions actions;
    const auto all = simconnect_host::hostActions();
    for (auto i = before; i < all.size(); ++i) actions.emplace_back(all[i].eventName, all[i].data);
    return actions;
  }

  // The attitude freeze is expected only in 32-bit host builds.
  static Actions freeze(DWORD data) {
    Actions a{{"FREEZE_LATITUDE_LONGITUDE_SET", data}, {"FREEZE_ALTITUDE_SET", data}};
#if QEV_HOST_32BIT
    a.emplace_back("FREEZE_ATTITUDE_SET", data);
#endif
    return a;
  }

  simhost::PanelHost host;
  HANDLE connection = nullptr;
  SimVarOverrides overrides;
  // Declared after overrides, so that object exists when the model is built on it; the tests read
  // the model's results from it.
  CustomFlightModel model{overrides};
  ScriptValues outputs{};
};

// Rotation entries are scaled by 3.28 (1.0 gives 3.28, -2.0 gives -6.56); a flag entry is on when
// nonzero, 0.25 included, and off for 0 or NaN.
TEST_F(FlightModelTest, ModeOneTakesTheScriptsOverrides) {
  outputs[199] = 1;
  outputs[100] = 1.0;
  outputs[102] = -2.0;
  outputs[104] = 7.5;
  outputs[106] = NAN;
  outputs[109] = 0;
  outputs[111] = 0.25;
  EXPECT_EQ(frame(0, 0), Actions{});
  EXPECT_EQ(host.get("CustomFMEnabledByLua"), 1);
  EXPECT_EQ(overrides.rotationVelocity, (std::array<double, 3>{3.28, 0, -6.56}));
  EXPECT_EQ(overrides.bodyVelocity, (std::array<double, 3>{0, 7.5, 0}));
  EXPECT_EQ(overrides.enabled, (std::array<bool, 6>{true, false, false, false, false, true}));
}

// The second frame sends nothing because the host already reports the freeze on.
TEST_F(FlightModelTest, ModeTwoFreezesOnlyWhileTheHostHasNot) {
  outputs[199] = 2;
  outputs[107] = 1;
  EXPECT_EQ(frame(0, 0), freeze(1));
  EXPECT_TRUE(overrides.enabled[1]);
  EXPECT_EQ(frame(0, 1), Actions{});
  EXPECT_TRUE(overrides.enabled[1]);
}

TEST_F(FlightModelTest, PausedForcesModeZeroWhichReleasesAndClears) {
  outputs[199] = 2;
  outputs[106] = 1;
  outputs[100] = 1;
  frame(0, 0);
  ASSERT_TRUE(overrides.enabled[0]);
  EXPECT_EQ(frame(1, 1), freeze(0));
  EXPECT_EQ(host.get("CustomFMEnabledByLua"), 0);
  EXPECT_EQ(overrides.enabled, (std::array<bool, 6>{}));
  EXPECT_EQ(overrides.rotationVelocity[0], 3.28) << "values keep their last numbers";
  outputs[199] = 0;
  EXPECT_EQ(frame(0, NAN), freeze(0)) << "mode 0 releases a freeze the user set, NaN counts as on";
  EXPECT_EQ(frame(0, 0), Actions{});
}

// The unknown mode 3 is stored but acts on nothing; with pause at 0.5 the mode in the host
// variable is used instead of output 199.
TEST_F(FlightModelTest, UndecidedPauseAndUnknownModesChangeNothing) {
  outputs[199] = 1;
  outputs[108] = 1;
  frame(0, 0);
  outputs[199] = 3;
  outputs[108] = 0;
  EXPECT_EQ(frame(0, 0), Actions{});
  EXPECT_EQ(host.get("CustomFMEnabledByLua"), 3);
  EXPECT_TRUE(overrides.enabled[2]) << "flags of an earlier mode 1 stay";

  host.set("CustomFMEnabledByLua", 1);
  outputs[199] = 0;
  EXPECT_EQ(frame(0.5, 0), Actions{});
  EXPECT_EQ(host.get("CustomFMEnabledByLua"), 1);
  EXPECT_FALSE(overrides.enabled[2]) << "the mode in force (1) took entry 108 = 0";
}

}  // namespace
