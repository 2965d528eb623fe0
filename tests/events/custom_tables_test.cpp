/*
 * Checks the static axis and shortcut row tables and the functions built on them. buildAxisTable
 * and buildShortcutTable copy the rows into fresh tables with no bindings. The finders look rows
 * up by exact name or id and throw RowNotFound with code -1 on a miss. The clear functions empty
 * only the bindings. The last test drives the operating-system layer through qev::os::control to
 * check isNewerHost and the newerHost flag that buildShortcutTable records from it.
 */
#include "events/input/custom_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "platform/os/os_control.h"
#include "tests/events/events_fixture.h"

namespace {

using events::AxisTable;
using events::kAxisRows;
using events::kNoSecondEvent;
using events::kShortcutRows;
using events::RowNotFound;
using events::ShortcutTable;

// The ids must run consecutively from kCustomAxisEvents.first, so row i carries first + i; with
// 138 and 156 found at the two ends below, the 19 rows cover 138 to 156 with no gap.
TEST(CustomTableRows, AxisRowsHoldTheAxisIdsInOrderWithUniqueNames) {
  ASSERT_EQ(kAxisRows.size(), 19u);
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < kAxisRows.size(); ++i) {
    EXPECT_EQ(kAxisRows[i].eventId, events::kCustomAxisEvents.first + i) << kAxisRows[i].name;
    EXPECT_TRUE(names.insert(kAxisRows[i].name).second) << kAxisRows[i].name;
  }
  EXPECT_EQ(kAxisRows.back().eventId, events::kCustomAxisEvents.last);
}

// Every custom key id is used exactly once, as a press or as a release, except
// the trim keys that two rows share and the shared autopilot-altitude release.
TEST(CustomTableRows, ShortcutIdsCoverTheKeyRangeOnceSaveTheSharedOnes) {
  ASSERT_EQ(kShortcutRows.size(), 161u);
  std::map<events::EventId, int> downUses, upUses;
  std::set<std::string_view> names;
  for (const auto& row : kShortcutRows) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(events::kCustomKeyEvents.contains(row.downEventId)) << row.name;
    ++downUses[row.downEventId];
    if (row.upEventId == kNoSecondEvent) continue;
    EXPECT_TRUE(events::kCustomKeyEvents.contains(row.upEventId)) << row.name;
    ++upUses[row.upEventId];
  }
  // Press ids 362 and 364, and release ids 363, 365 and 283, are each used by two rows; every
  // other id in the key range is expected exactly once.
  const std::map<events::EventId, int> sharedDown{{362, 2}, {364, 2}};
  const std::map<events::EventId, int> sharedUp{{363, 2}, {365, 2}, {283, 2}};
  for (auto id = events::kCustomKeyEvents.first; id <= events::kCustomKeyEvents.last; ++id) {
    const bool down = downUses.contains(id);
    const bool up = upUses.contains(id);
    // EXPECT_NE on the two flags means exactly one of them holds: an id used both as a press and a
    // release, or by no row at all, fails here.
    EXPECT_NE(down, up) << "id " << id << " must be a press or a release, not both or neither";
    const int expected = down ? (sharedDown.contains(id) ? sharedDown.at(id) : 1)
                              : (sharedUp.contains(id) ? sharedUp.at(id) : 1);
    EXPECT_EQ(down ? downUses[id] : upUses[id], expected) << "id " << id;
  }

  EXPECT_EQ(kShortcutRows.back().name, "Disable_Shortcuts");
  EXPECT_EQ(kShortcutRows.back().downEventId, events::kToggleShortcutsEvent);
  // static_assert needs constant expressions, so customKey and customKeyRelease must be constexpr;
  // these checks tie two of the shared ids to the pairs of names that share them.
  static_assert(events::customKey("Yoke_Trim_Up") == events::customKey("Trim_Up"));
  static_assert(events::customKeyRelease("AP_ALT") == events::customKeyRelease("Yoke_AP_Alt"));
}

// Each table starts with a stale row, so the test shows that building replaces the contents
// instead of appending: the size must equal the row table's, and no binding or flag survives.
TEST(CustomTables, BuildingStartsAfreshWithUnconfiguredRows) {
  AxisTable axes{{"stale", "joystick:0:axis:0", true, 1}};
  events::buildAxisTable(axes);
  ASSERT_EQ(axes.size(), kAxisRows.size());
  for (std::size_t i = 0; i < axes.size(); ++i) {
    EXPECT_EQ(axes[i].name, kAxisRows[i].name);
    EXPECT_EQ(axes[i].eventId, static_cast<std::int32_t>(kAxisRows[i].eventId));
    EXPECT_TRUE(axes[i].input.empty());
    EXPECT_FALSE(axes[i].inverted);
  }

  ShortcutTable shortcuts;
  shortcuts.rows.emplace_back("stale", 1, 2);
  events::buildShortcutTable(shortcuts);
  ASSERT_EQ(shortcuts.rows.size(), kShortcutRows.size());
  for (std::size_t i = 0; i < shortcuts.rows.size(); ++i) {
    const auto& row = shortcuts.rows[i];
    EXPECT_EQ(row.name, kShortcutRows[i].name);
    EXPECT_EQ(row.downEventId, static_cast<std::int32_t>(kShortcutRows[i].downEventId));
    EXPECT_EQ(row.upEventId, static_cast<std::int32_t>(kShortcutRows[i].upEventId));
    EXPECT_TRUE(row.key.empty());
    EXPECT_FALSE(row.joystick || row.toggled);
  }
}

TEST(CustomTables, FindersMatchWholeNamesWithCaseAndThrowMinusOneOtherwise) {
  AxisTable axes;
  events::buildAxisTable(axes);
  ShortcutTable shortcuts;
  events::buildShortcutTable(shortcuts);

  // The axis and shortcut tables give this control different ids, and they spell its name
  // differently: "AP_Roll" for the axis, "AP_ROLL" for the shortcut.
  EXPECT_EQ(events::findAxisEntryByName(axes, "AP_Roll").eventId, 152);
  EXPECT_EQ(events::findAxisEntryByName(axes, "Cockpit_Ventilation").eventId, 144);
  EXPECT_EQ(events::findShortcutEntryByName(shortcuts, "AP_ROLL").downEventId, 279);
  EXPECT_EQ(events::findShortcutEntryByName(shortcuts, "Cockpit_Ventilation").downEventId, 204);
  // Shared press ids: the name, not the id, picks the row.
  EXPECT_EQ(&events::findShortcutEntryByName(shortcuts, "Trim_Up"), &shortcuts.rows[136]);
  EXPECT_EQ(&events::findAxisEntryById(axes, 138), &axes.front());
  EXPECT_EQ(&events::findAxisEntryById(axes, 156), &axes.back());

  // The misses are a wrong case, a trailing space, the empty name, and names that exist only in
  // the shortcut table; each must throw RowNotFound carrying code -1.
  for (std::string_view name : {"ap_roll", "AP_Roll ", "", "AP_ROLL", "Magneto1"}) {
    try {
      events::findAxisEntryByName(axes, name);
      ADD_FAILURE() << "axis found for '" << name << "'";
    } catch (const RowNotFound& e) {
      EXPECT_EQ(e.code, -1);
    }
  }
  for (std::string_view name : {"magneto1", "Magneto1 ", "", "AP_Roll", "Gear_Lever"}) {
    EXPECT_THROW(events::findShortcutEntryByName(shortcuts, name), RowNotFound) << name;
  }
  // 137 and 157 lie just outside the axis range, and 171 is a custom key id (the Magneto1 press
  // below), so an id from the other table is not found either.
  for (std::int32_t id : {137, 157, 0, -1, 171}) {
    EXPECT_THROW(events::findAxisEntryById(axes, id), RowNotFound) << id;
  }
}

// Clearing must empty input and key on every row while inverted, joystick, toggled, the name and
// the ids stay as they were; references taken before clearing still point at the same rows.
TEST(CustomTables, ClearingEmptiesBindingsButKeepsFlags) {
  AxisTable axes;
  events::buildAxisTable(axes);
  ShortcutTable shortcuts;
  events::buildShortcutTable(shortcuts);
  auto& axis = events::findAxisEntryByName(axes, "Flaps_Lever");
  axis.input = "joystick:0:axis:2";
  axis.inverted = true;
  auto& key = events::findShortcutEntryByName(shortcuts, "Magneto1");
  key.key = "joystick:0:button:1";
  key.joystick = true;
  key.toggled = true;

  events::clearAxisAssignments(axes);
  events::clearShortcutAssignments(shortcuts);

  EXPECT_TRUE(std::all_of(axes.begin(), axes.end(), [](auto& r) { return r.input.empty(); }));
  EXPECT_TRUE(std::all_of(shortcuts.rows.begin(), shortcuts.rows.end(),
                          [](auto& r) { return r.key.empty(); }));
  EXPECT_TRUE(axis.inverted);
  EXPECT_EQ(axis.name, "Flaps_Lever");
  EXPECT_TRUE(key.joystick);
  EXPECT_TRUE(key.toggled);
  EXPECT_EQ(key.downEventId, 171);
}

class NewerHostTest : public events_test::EventsFixture {};

// By these cases, a major version of 3 or more makes the host newer, and 2.5 does not. A missing
// version never makes it newer. The host's own version counts only when its file name is the named
// executable, matched without regard to case. Otherwise only the version of the file declared
// beside the host counts.
TEST_F(NewerHostTest, APrepar3dOfMajorVersionThreeOrLaterBesideTheHostIsNewer) {
  using qev::os::FileVersion;
  struct Case {
    const char* executable;
    std::optional<FileVersion> executableVersion;
    // "Prepar3D.exe" in the host's folder, when not the host itself.
    std::optional<FileVersion> prepar3dBeside;
    bool newer;
  };
  constexpr std::nullopt_t kNone = std::nullopt;
  const Case cases[] = {
      {"/sim/Prepar3D.exe", FileVersion{4, 5, 14, 34698}, kNone, true},
      {"/sim/Prepar3D.exe", FileVersion{3, 0, 0, 0}, kNone, true},
      {"/sim/prepar3d.EXE", FileVersion{3, 0, 0, 0}, kNone, true},
      {"/sim/Prepar3D.exe", FileVersion{2, 5, 0, 0}, kNone, false},
      {"/sim/Prepar3D.exe", FileVersion{1, 4, 0, 0}, kNone, false},
      {"/sim/Prepar3D.exe", kNone, kNone, false},
      // Any host finds the Prepar3D.exe of its folder.
      {"/sim/qev-simhost", kNone, FileVersion{4, 0, 0, 0}, true},
      {"/sim/qev-simhost", FileVersion{4, 0, 0, 0}, kNone, false},
      {"/sim/qev-simhost", kNone, FileVersion{2, 9, 0, 0}, false},
      // The name test comes first, with regard to case.
      {"/sim/fsx.exe", FileVersion{10, 0, 61637, 0}, FileVersion{4, 5, 0, 0}, false},
      {"/fsx.exe.d/Prepar3D.exe", FileVersion{4, 5, 0, 0}, kNone, false},
      // In capitals it falls through to the version test.
      {"/sim/FSX.EXE", FileVersion{10, 0, 61637, 0}, FileVersion{4, 5, 0, 0}, true},
      {"/sim/FSX.EXE", FileVersion{10, 0, 61637, 0}, FileVersion{3, 0, 0, 0}, true},
      {"/sim/FSX.EXE", FileVersion{10, 0, 61637, 0}, FileVersion{2, 5, 0, 0}, false},
      {"/sim/FSX.EXE", FileVersion{10, 0, 61637, 0}, kNone, false},
      {"", FileVersion{4, 0, 0, 0}, kNone, false},
  };
  // Resetting before each case keeps a file declared for an earlier case from being found beside a
  // later host.
  for (const auto& c : cases) {
    qev::os::control::reset();
    qev::os::control::setHostExecutable(c.executable, c.executableVersion);
    if (c.prepar3dBeside) {
      // The file goes into the host executable's parent folder, "/sim" in most cases, which is
      // where the lookup beside the host searches.
      qev::os::control::declareFile(
          std::filesystem::path(c.executable).parent_path() / "Prepar3D.exe", c.prepar3dBeside);
    }
    const std::string what =
        std::string(c.executable) + (c.prepar3dBeside ? " with a Prepar3D.exe beside it" : "");
    EXPECT_EQ(events::isNewerHost(), c.newer) << what;
    ShortcutTable table;
    events::buildShortcutTable(table);
    EXPECT_EQ(table.newerHost, c.newer) << what;
  }
}

}  // namespace
