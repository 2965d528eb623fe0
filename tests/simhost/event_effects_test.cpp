/*
 * Checks how carryOutEvent changes a PanelHost: setting events write only the variable, units and
 * index they name, the ADF swap exchanges active and standby, and gyro drift is added to the
 * magnetic heading.
 */
#include "simhost/event_effects.h"

#include <gtest/gtest.h>

namespace {

using simhost::carryOutEvent;
using simhost::PanelHost;

TEST(EventEffects, SettingEventsSetTheVariableTheyName) {
  const struct {
    const char* event;
    const char* variable;
    const char* units;
    std::int32_t index;
  } cases[] = {
      {"COM_RADIO_SET", "COM ACTIVE FREQUENCY", "Frequency BCD16", 1},
      {"com2_stby_radio_set", "COM STANDBY FREQUENCY", "Frequency BCD16", 2},
      {"NAV2_RADIO_SET", "NAV ACTIVE FREQUENCY", "Frequency BCD16", 2},
      {"XPNDR_SET", "TRANSPONDER CODE", "BCD16", 1},
      {"VOR2_SET", "NAV OBS", "degrees", 2},
      {"HEADING_BUG_SET", "AUTOPILOT HEADING LOCK DIR", "degrees", 0},
  };
  for (const auto& c : cases) {
    PanelHost panel;
    carryOutEvent(panel, c.event, 0x1200);
    EXPECT_EQ(panel.simVar(c.variable, c.units, c.index), 0x1200) << c.event;
    // Only that slot: the other receiver, or the other index, stays.
    EXPECT_EQ(panel.simVar(c.variable, c.units, c.index == 1 ? 2 : 1), 0) << c.event;
  }
  PanelHost panel;
  // All ones reads back as -1, so the value reaches the variable as a signed 32-bit number.
  carryOutEvent(panel, "ADF_CARD_SET", 0xFFFFFFFF);
  EXPECT_EQ(panel.simVar("ADF CARD", "degrees", 0), -1);
  // An event with no effect on the card leaves it as it was.
  carryOutEvent(panel, "THROTTLE_SET", 5);
  EXPECT_EQ(panel.simVar("ADF CARD", "degrees", 0), -1);
}

// The ADF's standby frequency goes in through a swap; the heading indicator
// takes its drift from the magnetic heading.
TEST(EventEffects, AdfSwapAndGyroDrift) {
  PanelHost panel;
  carryOutEvent(panel, "ADF_COMPLETE_SET", 0x03500000);
  // The first value lands in active, the swap moves it to standby, and the second set then
  // replaces only active.
  carryOutEvent(panel, "ADF1_RADIO_SWAP", 0);
  carryOutEvent(panel, "ADF_COMPLETE_SET", 0x02200000);
  EXPECT_EQ(panel.simVar("ADF ACTIVE FREQUENCY", "Frequency ADF BCD32", 1), 0x02200000);
  EXPECT_EQ(panel.simVar("ADF STANDBY FREQUENCY", "Frequency ADF BCD32", 1), 0x03500000);

  panel.setSimVar("PLANE HEADING DEGREES MAGNETIC", "degrees", 0, 350.5);
  carryOutEvent(panel, "GYRO_DRIFT_SET", 20);
  // 350.5 + 20 = 370.5, wrapped below 360 to 10.5.
  EXPECT_EQ(panel.simVar("PLANE HEADING DEGREES GYRO", "degrees", 0), 10.5);
  // Drift is replaced, not summed: 350.5 + 5 = 355.5, where a total of 25 would give 15.5.
  carryOutEvent(panel, "GYRO_DRIFT_SET", 5);
  EXPECT_EQ(panel.simVar("PLANE HEADING DEGREES GYRO", "degrees", 0), 355.5);
}

}  // namespace
