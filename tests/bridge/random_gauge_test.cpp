#include "bridge/random_gauge.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <lua.hpp>
#include <string>

#include "bridge/panels.h"
#include "module/gauge_dispatch.h"
#include "platform/os/os_control.h"
#include "simhost/panel_host.h"

namespace {

class RandomGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override { host.installInto(ImportTable); }
  void TearDown() override { qev::os::control::setClock(nullptr); }

  // What one run shows: the gauge's first frame, then a script's first
  // math.random draws, all after the gauge was initialised at that clock.
  std::array<double, 20> runAt(std::int64_t clock) {
    qev::os::control::setClock([clock] { return clock; });
    RandomGauge gauge;
    gauge.initialize();
    gauge.update();
    std::array<double, 20> seen{};
    for (int i = 0; i < 16; ++i) seen[i] = host.get("Random_" + std::to_string(i + 1));
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    for (int i = 16; i < 20; ++i) {
      luaL_dostring(L, "return math.random(1000000)");
      seen[i] = lua_tonumber(L, -1);
      lua_pop(L, 1);
    }
    lua_close(L);
    return seen;
  }

  simhost::PanelHost host;
};

TEST_F(RandomGaugeTest, EveryVariableHoldsAWholeNumberFrom1To1000) {
  RandomGauge gauge;
  gauge.initialize();
  for (int frame = 0; frame < 200; ++frame) {
    gauge.update();
    for (int i = 1; i <= 16; ++i) {
      double v = host.get("Random_" + std::to_string(i));
      ASSERT_GE(v, 1.0);
      ASSERT_LE(v, 1000.0);
      ASSERT_EQ(v, std::floor(v));
    }
  }
}

TEST_F(RandomGaugeTest, SixteenSuccessiveDrawsInOrder) {
  RandomGauge gauge;
  gauge.initialize();
  std::srand(1234);
  int expected[16];
  for (int& e : expected) e = std::rand() % 1000 + 1;
  std::srand(1234);
  gauge.update();
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(host.get("Random_" + std::to_string(i)), expected[i - 1]);
}

// The seed is the module's clock, which the stand-in host runs from the same
// second every time: a repeated run repeats the gauge and the script alike.
TEST_F(RandomGaugeTest, RunsAtTheSameModuleClockDrawTheSameNumbers) {
  const auto first = runAt(1'700'000'000);
  EXPECT_EQ(runAt(1'700'000'000), first);
  EXPECT_NE(runAt(1'700'000'001), first);

  std::srand(1'700'000'000);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(first[i], std::rand() % 1000 + 1) << i;
}

TEST_F(RandomGaugeTest, ServiceCodesOtherThanInitializeAndUpdateDoNothing) {
  RandomGauge gauge;
  for (SINT32 code : {PANEL_SERVICE_PRE_INSTALL, PANEL_SERVICE_PRE_KILL, PANEL_SERVICE_PRE_DRAW}) {
    serveGauge(gauge, code);
    EXPECT_EQ(host.namedCount(), 0u) << code;
  }
  serveGauge(gauge, PANEL_SERVICE_PRE_INITIALIZE);
  EXPECT_EQ(host.namedCount(), 16u);
}

}  // namespace
