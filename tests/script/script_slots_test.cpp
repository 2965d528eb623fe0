/*
 * Checks the script slot tables against fixed expectations. The input table must rise strictly in
 * slot number, stay below 199, keep unique names, hold exactly 118 named and 33 sim-var entries,
 * and avoid a fixed list of slot numbers. Chosen input slots must have exact names and units. The
 * output table must rise, keep unique names that differ from every input name, and skip slots 100
 * to 111 and slot 199.
 */
#include "script/script_slots.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(ScriptSlots, InputTableHasItsCountsAndOrder) {
  int named = 0;
  int sim = 0;
  // Starting at 0 forces the first input slot to be at least 1; the output test starts at -1, so
  // slot 0 is allowed there.
  int previous = 0;
  std::set<std::string> names;
  for (const auto& slot : kScriptInputSlots) {
    EXPECT_GT(slot.slot, previous) << slot.name;  // increasing, never slot 0
    EXPECT_LT(slot.slot, 199) << slot.name;       // slot 199 is never written
    previous = slot.slot;
    (slot.isSimVar() ? sim : named)++;
    // insert reports false for a name already seen, so a duplicate name fails here.
    EXPECT_TRUE(names.insert(slot.name).second) << slot.name;
  }
  EXPECT_EQ(named, 118);
  EXPECT_EQ(sim, 33);
  // Each listed number is checked against every input entry, so any entry using one of them fails.
  for (int unwritten : {81, 102, 107, 109, 112, 123, 133, 136, 143, 154, 164, 175, 186, 191, 193})
    for (const auto& slot : kScriptInputSlots) EXPECT_NE(slot.slot, unwritten);
}

TEST(ScriptSlots, SlotsThatScriptsRelyOn) {
  const struct {
    int slot;
    const char* name;
    const char* units;
  } known[] = {
      {1, "Throttle1Position", nullptr},
      {4, "Paused", nullptr},
      {10, "PLANE ALTITUDE", "feet"},
      {93, "ROTATION VELOCITY BODY X", "Feet per second"},
      {110, "Mark", nullptr},
      {111, "AircraftID", nullptr},
      {198, "SystemCondValueFSX", nullptr},
  };
  for (const auto& k : known) {
    bool found = false;
    for (const auto& slot : kScriptInputSlots) {
      if (slot.slot != k.slot) continue;
      found = true;
      EXPECT_STREQ(slot.name, k.name);
      // Entries with units must match them exactly; entries without units must not be sim-var
      // slots.
      if (k.units)
        EXPECT_STREQ(slot.units, k.units);
      else
        EXPECT_FALSE(slot.isSimVar());
    }
    // found stays false when no input entry has this slot number.
    EXPECT_TRUE(found) << k.slot;
  }
}

TEST(ScriptSlots, OutputTableLeavesTheFlightModelEntriesAlone) {
  int previous = -1;
  std::set<std::string> names;
  for (const auto& slot : kScriptOutputSlots) {
    EXPECT_GT(slot.slot, previous) << slot.name;
    EXPECT_LT(slot.slot, kScriptValueCount);
    EXPECT_FALSE(slot.slot >= 100 && slot.slot <= 111) << slot.slot;
    EXPECT_NE(slot.slot, 199);
    previous = slot.slot;
    EXPECT_TRUE(names.insert(slot.name).second) << slot.name;
    for (const auto& input : kScriptInputSlots) EXPECT_STRNE(input.name, slot.name);
  }
  EXPECT_EQ(kScriptOutputSlots.size(), 109u);
  EXPECT_EQ(kScriptOutputSlots.front().slot, 0);
  EXPECT_STREQ(kScriptOutputSlots.front().name, "Throttle1Value");
  EXPECT_EQ(kScriptOutputSlots.back().slot, 198);
  EXPECT_STREQ(kScriptOutputSlots.back().name, "SystemCondValue");
}

}  // namespace
