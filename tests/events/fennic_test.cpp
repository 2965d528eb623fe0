// The Fennic family flies the Morvath cockpit on module-level state of its
// own.
#include <gtest/gtest.h>

#include "tests/events/morvath_style_fixture.h"

namespace {

using events_test::kFennic;
using events_test::MorvathStyleFixture;

class FennicTest : public MorvathStyleFixture {};

TEST_F(FennicTest, StartsFromItsOwnInputsWhateverFlewBefore) {
#if !QEV_HOST_32BIT
  fly(events_test::kMorvath);
  ASSERT_TRUE(control(125, 3000));
  ASSERT_TRUE(control(124, -3000));
  plane->update(connection);
  ASSERT_NE(get("ElevatorPosition"), 0);
  set("Tow", 1);
  plane->update(connection);  // the Morvath's tow text is its own
  plane.reset();
  set("Tow", 0);
#endif
  fly(kFennic);
  plane->update(connection);
  EXPECT_EQ(get("ElevatorPosition"), 0);
  EXPECT_EQ(get("RudderPosition"), 0);
  EXPECT_TRUE(texts().empty());

  // Its own inputs survive a restart's new handler object.
  ASSERT_TRUE(control(126, 1638));
  fly(kFennic);
  plane->update(connection);
  EXPECT_DOUBLE_EQ(get("AileronPosition"), 1638 / 163.83);
}

TEST_F(FennicTest, FuelSelectorUsesTheSharedStateVariable) {
  fly(kFennic);
  set("FSelFennicState", 0);
  EXPECT_TRUE(control(65958));
  EXPECT_EQ(get("FSelLumethState"), 2);
  EXPECT_EQ(get("FSelFennicState"), 0);
}

}  // namespace
