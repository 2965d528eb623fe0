#include "bridge/random_gauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "bridge/panels.h"
#include "module/gauge_dispatch.h"
#include "simhost/panel_host.h"

namespace {

class RandomGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override { host.installInto(ImportTable); }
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
