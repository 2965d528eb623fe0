/*
 * Fills the per-object tables from the fixed rows and finds rows in them. Each build empties its
 * table first and gives every row an empty binding. The finders scan in order, return the first
 * match and throw RowNotFound when none matches; the configuration reader catches that to skip a
 * line. The clears empty only the bindings.
 */
#include "events/input/custom_tables.h"

namespace events {

void buildAxisTable(AxisTable& table) {
  table.clear();
  for (const auto& row : kAxisRows) {
    table.push_back(
        AxisEntry{std::string(row.name), {}, false, static_cast<std::int32_t>(row.eventId)});
  }
}

void buildShortcutTable(ShortcutTable& table) {
  table.rows.clear();
  for (const auto& row : kShortcutRows) {
    table.rows.emplace_back(row.name, static_cast<std::int32_t>(row.downEventId),
                            static_cast<std::int32_t>(row.upEventId));
  }
  // Read later to choose the configuration folder and to decide how joystick events are rewritten.
  table.newerHost = isNewerHost();
}

AxisEntry& findAxisEntryById(AxisTable& table, std::int32_t id) {
  for (auto& row : table) {
    if (row.eventId == id) return row;
  }
  throw RowNotFound{};
}

AxisEntry& findAxisEntryByName(AxisTable& table, std::string_view name) {
  for (auto& row : table) {
    if (row.name == name) return row;
  }
  throw RowNotFound{};
}

ShortcutEntry& findShortcutEntryByName(ShortcutTable& table, std::string_view name) {
  for (auto& row : table.rows) {
    if (row.name == name) return row;
  }
  throw RowNotFound{};
}

void clearAxisAssignments(AxisTable& table) {
  for (auto& row : table) row.input.clear();
}

void clearShortcutAssignments(ShortcutTable& table) {
  for (auto& row : table.rows) row.key.clear();
}

}  // namespace events
