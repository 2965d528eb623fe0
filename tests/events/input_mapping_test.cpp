/*
 * Checks how the module turns the axis and shortcut tables into input-group bindings on the host's
 * "events" client, and how shortcut events come back through resolveShortcutEvent and
 * handleShortcutEvent. Each test builds the tables, either directly with buildAxisTable,
 * buildShortcutTable and loadAxisConfig or through makePlane. It then opens a connection, applies
 * or registers the mapping, and reads back the client state or call log the host recorded. As the
 * expectations show, group 0 holds the shortcut keys, group 1 the axes and group 2 the toggle key.
 * The toggle and reload tests tie the variable "ShortcutsDisabled" to whether group 0 is filled.
 */
#include "events/input/input_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "events/input/control_config.h"
#include "events/shortcut_events.h"
#include "tests/events/events_fixture.h"

namespace {

using events::EventId;
using events::kNoSecondEvent;
using simconnect_host::InputMapping;

// One mapping as the tests compare it: the key definition with its down and up ids. The defaulted
// == lets EXPECT_EQ compare whole groups at once.
struct Binding {
  std::string definition;
  EventId down;
  EventId up;
  bool operator==(const Binding&) const = default;
};

// Lets gtest print a failing group as readable bindings instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Binding& b) {
  return out << "{" << b.definition << " " << b.down << "/" << b.up << "}";
}

// The two tables belong to the fixture so tests can build and apply them without a plane object.
class InputMappingTest : public events_test::EventsFixture {
 protected:
  // What the stand-in holds in one input group of the "events" client.
  std::vector<Binding> group(SIMCONNECT_INPUT_GROUP_ID id) const {
    std::vector<Binding> out;
    const auto client = simconnect_host::client("events");
    // A missing client or group yields an empty vector rather than throwing from at().
    if (!client || !client->inputGroups.contains(id)) return out;
    for (const InputMapping& m : client->inputGroups.at(id).mappings)
      out.push_back({m.definition, m.downId, m.upId});
    return out;
  }

  // The texts shown on the connection, in order.
  static std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& call : simconnect_host::calls()) {
      if (call.function != "SimConnect_Text") continue;
      // Keeps args 0, 2 and 3 and drops the text's final NUL. For example, "Custom Shortcuts
      // Disabled" is 25 characters, so its size argument reads 26.
      out.push_back(call.args[0] + " " + call.args[2] + " " + call.args[3] + " " +
                    std::string(call.bytes.begin(), call.bytes.end() - 1));
    }
    return out;
  }

  events::AxisTable axes;
  events::ShortcutTable shortcuts;
};

// With no config rows, only the custom axis and key ids are mapped, each with an empty host name.
// All of them join the events notification group as maskable, and the three input groups exist
// empty, switched on, at the highest priority.
TEST_F(InputMappingTest, UnconfiguredTablesMapOnlyTheCustomIdsAndTheGroups) {
  events::buildAxisTable(axes);
  events::buildShortcutTable(shortcuts);
  HANDLE connection = openConnection();
  events::applyInputMapping(connection, axes, shortcuts);

  const auto client = simconnect_host::client("events");
  ASSERT_TRUE(client);
  // The notification group below holds the same 220 ids, so no host event is mapped beyond the
  // custom ranges.
  EXPECT_EQ(client->mappedEvents.size(), 19u + 201u);
  for (auto range : {events::kCustomAxisEvents, events::kCustomKeyEvents}) {
    for (EventId id = range.first; id <= range.last; ++id) {
      ASSERT_TRUE(client->mappedEvents.contains(id)) << id;
      EXPECT_EQ(client->mappedEvents.at(id), "") << id;
    }
  }
  const auto& members = client->notificationGroups.at(events::kEventsGroup).members;
  EXPECT_EQ(members.size(), 220u);
  for (const auto& member : members) EXPECT_TRUE(member.maskable) << member.eventId;
  for (SIMCONNECT_INPUT_GROUP_ID id : {0u, 1u, 2u}) {
    const auto& inputGroup = client->inputGroups.at(id);
    EXPECT_TRUE(inputGroup.mappings.empty()) << id;
    EXPECT_TRUE(inputGroup.on) << id;
    EXPECT_EQ(inputGroup.priority, SIMCONNECT_GROUP_PRIORITY_HIGHEST) << id;
  }
}

// The blank line in the config splits the axis rows, which land in group 1, from the key rows,
// which land in groups 0 and 2.
TEST_F(InputMappingTest, ConfiguredRowsAreBoundInTheirGroups) {
  identify(3);
  writeConfig("FSX", "Velloc",
              "Gear_Lever joystick:0:yaxis True\nElevator_Trim joystick:0:xaxis\n\n"
              "Engine_Starter shift+s\nMagneto1 joystick:0:button:1\nYoke_Trim_Up ctrl+u\n"
              "Trim_Up joystick:0:button:7\nDisable_Shortcuts ctrl+d\n");
  events::buildAxisTable(axes);
  events::buildShortcutTable(shortcuts);
  events::loadAxisConfig(axes, shortcuts, *identity);
  events::applyInputMapping(openConnection(), axes, shortcuts);

  // In table order, not file order.
  EXPECT_EQ(group(1), (std::vector<Binding>{{"joystick:0:xaxis", 138, SIMCONNECT_UNUSED},
                                            {"joystick:0:yaxis", 146, SIMCONNECT_UNUSED}}));
  // A keyboard key gets a down and an up id (173/174 for shift+s). Magneto1 on a joystick button
  // gets kNoSecondEvent as its up id. Yoke_Trim_Up and Trim_Up share 362/363, and both are bound.
  EXPECT_EQ(group(0), (std::vector<Binding>{{"joystick:0:button:1", 171, kNoSecondEvent},
                                            {"shift+s", 173, 174},
                                            {"ctrl+u", 362, 363},
                                            {"joystick:0:button:7", 362, 363}}));
  // The toggle key sits alone in its own group, so emptying group 0 never removes it.
  EXPECT_EQ(group(2), (std::vector<Binding>{{"ctrl+d", 246, kNoSecondEvent}}));
}

// A joystick button sends its press id only; the module counts the presses
// in pairs and makes every second one the release.
TEST_F(InputMappingTest, JoystickPressesCountInPairs) {
  // One row bound to one key, on either host generation, with the ids that four arrivals of its
  // press id turn into.
  struct Case {
    bool newerHost;
    const char* row;
    const char* key;
    std::vector<EventId> expected;  // the ids four arrivals of the press id become
  };
  // No pairing: every arrival keeps the press id.
  const std::vector<EventId> starter{173, 173, 173, 173};
  const std::vector<EventId> magneto{171, 171, 171, 171};
  // On the older host, only joystick keys pair up: Engine_Starter alternates 173/174 and Magneto1
  // alternates 171/373. On the newer host, Engine_Starter's button no longer pairs, and Magneto1's
  // depends on QEV_HOST_32BIT.
  const Case cases[] = {
    {false, "Engine_Starter", "joystick:0:button:1", {173, 174, 173, 174}},
    {false, "Magneto1", "joystick:0:button:1", {171, 373, 171, 373}},
    {false, "Engine_Starter", "shift+s", starter},
    {false, "Magneto1", "shift+m", magneto},
    {true, "Engine_Starter", "joystick:0:button:1", starter},
#if QEV_HOST_32BIT
    {true, "Magneto1", "joystick:0:button:1", magneto},
#else
    {true, "Magneto1", "joystick:0:button:1", {171, 373, 171, 373}},
#endif
    {true, "Engine_Starter", "shift+s", starter},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.key << " newer " << c.newerHost);
    // Rebuilding the table each case clears the key and toggled state left by the case before.
    events::buildShortcutTable(shortcuts);
    shortcuts.newerHost = c.newerHost;
    auto& row = events::findShortcutEntryByName(shortcuts, c.row);
    row.key = c.key;
    // The joystick flag is set by hand because the row is edited directly rather than loaded from
    // a config.
    row.joystick = std::string(c.key).find("joystick") != std::string::npos;
    std::vector<EventId> seen;
    for (int i = 0; i < 4; ++i) {
      auto received = event(static_cast<EventId>(row.downEventId));
      // resolveShortcutEvent rewrites uEventID in place, so the loop records what the handler
      // would see.
      events::resolveShortcutEvent(shortcuts, received);
      seen.push_back(received.uEventID);
    }
    EXPECT_EQ(seen, c.expected);
  }
}

// Yoke_Trim_Up and Trim_Up share press id 362, so which row toggles depends on which bound row
// comes first in the table.
TEST_F(InputMappingTest, OnlyTheFirstBoundRowOfAPressIdCounts) {
  events::buildShortcutTable(shortcuts);
  auto& yoke = events::findShortcutEntryByName(shortcuts, "Yoke_Trim_Up");
  auto& trim = events::findShortcutEntryByName(shortcuts, "Trim_Up");
  const auto press = [&](EventId id) {
    auto received = event(id);
    events::resolveShortcutEvent(shortcuts, received);
    return received.uEventID;
  };

  trim.key = "joystick:0:button:7";
  trim.joystick = true;
  EXPECT_EQ(press(362), 362u);
  EXPECT_TRUE(trim.toggled);
  // With Trim_Up bound alone, its second press becomes the release id 363 and its toggled flag
  // turns back off.
  EXPECT_EQ(press(362), 363u);
  EXPECT_FALSE(trim.toggled);

  yoke.key = "joystick:0:button:6";
  yoke.joystick = true;
  // Once Yoke_Trim_Up is bound too, it takes the press and Trim_Up stays untoggled, so
  // Yoke_Trim_Up comes before Trim_Up in the table.
  EXPECT_EQ(press(362), 362u);
  EXPECT_TRUE(yoke.toggled);
  EXPECT_FALSE(trim.toggled);

  // A release id, an unbound row and ids outside the keys are left alone.
  auto& starter = events::findShortcutEntryByName(shortcuts, "Engine_Starter");
  starter.key = "joystick:0:button:1";
  starter.joystick = true;
  // 174 is Engine_Starter's release id, and a release passes through unchanged without toggling
  // the row.
  EXPECT_EQ(press(174), 174u);
  EXPECT_FALSE(starter.toggled);
  // With no row bound, 362 passes unchanged twice. Clearing the assignments leaves the toggled
  // flags as they were.
  events::clearShortcutAssignments(shortcuts);
  EXPECT_EQ(press(362), 362u);
  EXPECT_EQ(press(362), 362u);
  EXPECT_TRUE(yoke.toggled);
  EXPECT_EQ(press(372), 372u);
  EXPECT_EQ(press(150), 150u);
}

// The toggle key empties the shortcut group and fills it again; a reload
// binds every key in full, whatever the toggle did. Throughout, the group
// holds the shortcuts exactly when "ShortcutsDisabled" is 0, and no group
// holds a binding twice or one the file no longer names.
TEST_F(InputMappingTest, TheToggleKeyAndShortcutsDisabledAgreeThroughReloads) {
  // A plane object of type code 4 with its config in the Harrox folder, so reloads go through the
  // plane's own tables.
  identify(4);  // the base class, in the Harrox folder
  const std::string first =
      "Gear_Lever joystick:0:yaxis\n\nMagneto1 shift+m\nDisable_Shortcuts ctrl+d\n";
  const std::string second =
      "Gear_Lever joystick:0:zrotate\n\nMagneto1 shift+n\nDisable_Shortcuts ctrl+e\n";
  // Magneto1 on a keyboard key has no second event, and the axis row keeps SIMCONNECT_UNUSED as
  // its up id.
  const std::vector<Binding> firstKeys{{"shift+m", 171, kNoSecondEvent}};
  const std::vector<Binding> secondKeys{{"shift+n", 171, kNoSecondEvent}};
  const std::vector<Binding> secondAxes{{"joystick:0:zrotate", 146, SIMCONNECT_UNUSED}};
  const std::vector<Binding> secondToggle{{"ctrl+e", 246, kNoSecondEvent}};
  writeConfig("FSX", "Harrox", first);

  auto plane = makePlane();
  HANDLE connection = openConnection();
  plane->registerEvents(connection);
  EXPECT_EQ(group(0), firstKeys);
  // sendInput returns how many bindings a key reached: 1 while bound, 0 after the toggle.
  EXPECT_EQ(simconnect_host::sendInput("shift+m", true), 1);

  const auto toggle = [&] {
    events::handleShortcutEvent(event(events::kToggleShortcutsEvent), *plane, connection,
                                variables);
  };
  set("ShortcutsDisabled", 0);
  // Toggling from 0 empties only group 0. ctrl+d still reaches its binding and the axis stays
  // bound.
  toggle();
  EXPECT_EQ(get("ShortcutsDisabled"), 1);
  EXPECT_TRUE(group(0).empty());
  EXPECT_EQ(simconnect_host::sendInput("shift+m", true), 0);
  EXPECT_EQ(simconnect_host::sendInput("ctrl+d", true), 1);
  EXPECT_EQ(group(1).size(), 1u);

  // A reload while off reads the new file and binds every key of it.
  writeConfig("FSX", "Harrox", second);
  // A reload re-enables the shortcuts and replaces every group with the second file's rows. The
  // old shift+m, yaxis and ctrl+d bindings are gone.
  events::reloadControlConfig(connection, plane->axisTable(), plane->shortcutTable(), *identity,
                              variables);
  EXPECT_EQ(get("ShortcutsDisabled"), 0);
  EXPECT_EQ(group(0), secondKeys);
  EXPECT_EQ(group(1), secondAxes);
  EXPECT_EQ(group(2), secondToggle);
  EXPECT_EQ(simconnect_host::sendInput("shift+n", true), 1);

  toggle();
  EXPECT_EQ(get("ShortcutsDisabled"), 1);
  EXPECT_TRUE(group(0).empty());
  // Switching on again restores exactly the second file's bindings, with none doubled.
  toggle();
  EXPECT_EQ(get("ShortcutsDisabled"), 0);
  EXPECT_EQ(group(0), secondKeys);
  EXPECT_EQ(group(1), secondAxes);
  EXPECT_EQ(group(2), secondToggle);

  // A reload while on, after the file went: the bindings stay, once each.
  std::filesystem::remove(documents.path() / "Qev/FSX/Harrox/axisConfig.cfg");
  // With the file gone, the reload keeps the bindings it already has rather than emptying the
  // groups.
  events::reloadControlConfig(connection, plane->axisTable(), plane->shortcutTable(), *identity,
                              variables);
  EXPECT_EQ(get("ShortcutsDisabled"), 0);
  EXPECT_EQ(group(0), secondKeys);
  EXPECT_EQ(group(1), secondAxes);
  EXPECT_EQ(group(2), secondToggle);

  // One text for each toggle and none for the reloads: the toggles at the start and after the
  // reload disable, and the third enables.
  EXPECT_EQ(texts(), (std::vector<std::string>{"257 373 26 Custom Shortcuts Disabled",
                                               "257 373 26 Custom Shortcuts Disabled",
                                               "261 373 25 Custom Shortcuts Enabled"}));
}

// A host that keeps every binding it is given (as SimConnect does) would
// otherwise hold the axes and the toggle key once more after each switch-on.
TEST_F(InputMappingTest, SwitchingOnEmptiesEachGroupBeforeBindingIt) {
  // Starts disabled so that the toggle switches the shortcuts on, which is the path that rebinds
  // all three groups.
  identify(4);
  writeConfig("FSX", "Harrox",
              "Gear_Lever joystick:0:yaxis\n\nMagneto1 shift+m\nDisable_Shortcuts ctrl+d\n");
  auto plane = makePlane();
  HANDLE connection = openConnection();
  plane->registerEvents(connection);
  set("ShortcutsDisabled", 1);
  // Drops the calls made during registration so that only the toggle's own calls are checked.
  simconnect_host::clearCalls();
  events::handleShortcutEvent(event(events::kToggleShortcutsEvent), *plane, connection, variables);

  std::set<std::string> cleared;
  for (const auto& call : simconnect_host::calls()) {
    if (call.function == "SimConnect_ClearInputGroup") cleared.insert(call.args[0]);
    // Each group must be cleared before any mapping into it in the same toggle, or a keeping host
    // would hold duplicates.
    if (call.function == "SimConnect_MapInputEventToClientEvent") {
      EXPECT_TRUE(cleared.contains(call.args[0]))
          << "group " << call.args[0] << " " << call.args[1];
    }
  }
  EXPECT_EQ(cleared.size(), 3u);
}

// Records what reaches the handler object's custom-key operation.
class RecordingPlane : public events::EventsPlane {
 public:
  using EventsPlane::EventsPlane;
  // Returns false only for kNoSecondEvent, so a test can tell whether handleShortcutEvent passes
  // the handler's result on.
  bool onCustomKeyEvent(const SIMCONNECT_RECV_EVENT& event, HANDLE) override {
    received.push_back(event.uEventID);
    return event.uEventID != kNoSecondEvent;
  }
  std::vector<EventId> received;
};

// Only a value equal to 0 means the shortcuts are on, and -0.0 compares equal to it. Such a value
// toggles to 1 and leaves group 0 empty. Any other value, NaN included since NaN == 0 is false,
// counts as off: it toggles to 0 and binds the one shortcut.
TEST_F(InputMappingTest, TheToggleKeyTakesOnlyExactlyZeroAsOn) {
  struct Case {
    double before;
    double after;
    std::size_t shortcuts;
  };
  const Case cases[] = {{0, 1, 0},   {-0.0, 1, 0}, {0.3, 0, 1},
                        {0.5, 0, 1}, {1, 0, 1},    {std::nan(""), 0, 1}};
  identify(4);
  writeConfig("FSX", "Harrox", "\nMagneto1 shift+m\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Resetting the host each case gives every case fresh groups and no bindings carried over.
    simconnect_host::reset();
    simconnect_host::keepHistory();
    RecordingPlane plane(context());
    HANDLE connection = openConnection();
    events::applyInputMapping(connection, plane.axisTable(), plane.shortcutTable());
    set("ShortcutsDisabled", c.before);
    EXPECT_TRUE(events::handleShortcutEvent(event(events::kToggleShortcutsEvent), plane, connection,
                                            variables));
    EXPECT_EQ(get("ShortcutsDisabled"), c.after);
    EXPECT_EQ(group(0).size(), c.shortcuts);
    // The toggle event also reaches the plane's custom-key handler, exactly once.
    EXPECT_EQ(plane.received, std::vector<EventId>{events::kToggleShortcutsEvent});
  }
}

TEST_F(InputMappingTest, TheHandlerSeesTheResolvedIdAndItsResultIsReturned) {
  identify(4);
  writeConfig("FSX", "Harrox", "\nMagneto1 joystick:0:button:1\n");
  RecordingPlane plane(context());
  HANDLE connection = openConnection();
  // The first arrival reaches the handler as 171. The second reaches it as kNoSecondEvent, and the
  // handler's false comes back as the result.
  EXPECT_TRUE(events::handleShortcutEvent(event(171), plane, connection, variables));
  EXPECT_FALSE(events::handleShortcutEvent(event(171), plane, connection, variables));
  EXPECT_EQ(plane.received, (std::vector<EventId>{171, kNoSecondEvent}));
}

}  // namespace
