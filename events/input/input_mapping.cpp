/*
 * Binds the custom controls to host input and switches the shortcuts. applyInputMapping adds to
 * the groups, so each caller empties them first: reloadControlConfig after rereading the file, and
 * toggleShortcuts when switching on. Switching off empties only group 0, so the toggle key, which
 * is bound in its own group, still arrives. resolveShortcutEvent rewrites the ids of joystick rows
 * as their presses arrive.
 */
#include "events/input/input_mapping.h"

#include <string>
#include <string_view>

#include "events/input/control_config.h"
#include "events/input/event_ids.h"

namespace events {

namespace {

// Every custom control is held back from the host.
constexpr BOOL kMaskable = 1;

constexpr SIMCONNECT_INPUT_GROUP_ID kInputGroups[] = {kShortcutInputGroup, kAxisInputGroup,
                                                      kToggleInputGroup};

NamedVariable& shortcutsDisabled(CommonVariables& variables) {
  return variables[commonVariableIndex("ShortcutsDisabled")];
}

// Every id of the range is mapped, whether or not a row uses it: 138 to 156 for the axes and 171
// to 371 for the keys.
void mapCustomIds(HANDLE connection, IdRange range) {
  for (EventId id = range.first; id <= range.last; ++id) {
    SimConnect_MapClientEventToSimEvent(connection, id, "");
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, id, kMaskable);
  }
}

// Binding adds to a group, so a group is emptied before it is bound again;
// otherwise a changed key would stay bound beside its successor.
void clearInputGroups(HANDLE connection) {
  for (auto group : kInputGroups) SimConnect_ClearInputGroup(connection, group);
}

void showText(HANDLE connection, SIMCONNECT_TEXT_TYPE type, std::string_view text) {
  // The size passed includes the terminating null that std::string keeps after its characters.
  std::string buffer(text);
  SimConnect_Text(connection, type, 5.0f, kNoSecondEvent, static_cast<DWORD>(buffer.size() + 1),
                  buffer.data());
}

void switchShortcutsOff(HANDLE connection, NamedVariable& disabled) {
  SimConnect_ClearInputGroup(connection, kShortcutInputGroup);
  disabled.set(1);
  showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_WHITE, "Custom Shortcuts Disabled");
}

void switchShortcutsOn(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                       NamedVariable& disabled) {
  clearInputGroups(connection);
  applyInputMapping(connection, axes, shortcuts);
  disabled.set(0);
  showText(connection, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, "Custom Shortcuts Enabled");
}

}  // namespace

void applyInputMapping(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts) {
  mapCustomIds(connection, kCustomAxisEvents);
  mapCustomIds(connection, kCustomKeyEvents);

  for (const auto& row : axes) {
    if (row.input.empty()) continue;
    SimConnect_MapInputEventToClientEvent(connection, kAxisInputGroup, row.input.c_str(),
                                          static_cast<EventId>(row.eventId), 0, SIMCONNECT_UNUSED,
                                          0, kMaskable);
  }
  for (const auto& row : shortcuts.rows) {
    if (row.key.empty()) continue;
    const auto down = static_cast<EventId>(row.downEventId);
    // The "Disable_Shortcuts" row (246) is bound in its own group, so emptying group 0 to switch
    // the shortcuts off leaves it bound.
    const auto group = down == kToggleShortcutsEvent ? kToggleInputGroup : kShortcutInputGroup;
    SimConnect_MapInputEventToClientEvent(connection, group, row.key.c_str(), down, 0,
                                          static_cast<EventId>(row.upEventId), 0, kMaskable);
  }

  for (auto group : kInputGroups) {
    SimConnect_SetInputGroupPriority(connection, group, SIMCONNECT_GROUP_PRIORITY_HIGHEST);
    SimConnect_SetInputGroupState(connection, group, SIMCONNECT_STATE_ON);
  }
}

void noteShortcutsOn(CommonVariables& variables) { shortcutsDisabled(variables).set(0); }

void reloadControlConfig(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                         const AircraftIdentity& identity, CommonVariables& variables) {
  // The groups are emptied even when the file cannot be opened; they are then bound again from the
  // kept assignments.
  clearInputGroups(connection);
  loadAxisConfig(axes, shortcuts, identity);
  applyInputMapping(connection, axes, shortcuts);
  // All three groups are bound again here, so the variable says on even if the shortcuts were off
  // before.
  noteShortcutsOn(variables);
}

void resolveShortcutEvent(ShortcutTable& shortcuts, SIMCONNECT_RECV_EVENT& event) {
  if (!kCustomKeyEvents.contains(event.uEventID)) return;
  const auto id = static_cast<std::int32_t>(event.uEventID);
  for (auto& row : shortcuts.rows) {
    if (row.downEventId != id || row.key.empty()) continue;
    // A row with no key is passed over, so when two rows share a down id (Yoke_Trim_Up and
    // Trim_Up, 362), the first row that is bound decides. A keyboard row keeps its id.
    if (!row.joystick) return;
#if QEV_HOST_32BIT
    if (shortcuts.newerHost) return;
#endif
    // Example: Magneto1 (171, no up id) keeps 171 on its first press and becomes 373 on its second
    // on any host. Engine_Starter (173, 174) becomes 174 on its second press only on an older
    // host.
    row.toggled = !row.toggled;
    if (row.toggled) return;
    if (!shortcuts.newerHost || row.upEventId == static_cast<std::int32_t>(kNoSecondEvent)) {
      event.uEventID = static_cast<EventId>(row.upEventId);
    }
    return;
  }
}

void toggleShortcuts(HANDLE connection, AxisTable& axes, ShortcutTable& shortcuts,
                     CommonVariables& variables) {
  NamedVariable& disabled = shortcutsDisabled(variables);
  if (disabled.get() == 0) {
    switchShortcutsOff(connection, disabled);
  } else {
    switchShortcutsOn(connection, axes, shortcuts, disabled);
  }
}

}  // namespace events
