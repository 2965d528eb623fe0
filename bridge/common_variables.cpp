/*
 * Registers each row of the common variable table into a parallel array, so a row's position is
 * also its record's index.
 */
#include "bridge/common_variables.h"

#include <algorithm>

namespace {

// Returns the first row with exactly this name, or null when there is none.
const ControlLimitRow* controlLimit(std::string_view name) {
  auto it = std::find_if(kControlLimits.begin(), kControlLimits.end(),
                         [name](const ControlLimitRow& row) { return row.name == name; });
  return it == kControlLimits.end() ? nullptr : &*it;
}

}  // namespace

void CommonVariables::registerAll() {
  for (std::size_t i = 0; i < kCount; ++i) {
    const CommonVariableRow& row = kCommonVariableTable[i];
    const std::string name(row.name);
    // A name with a control limit is registered with engine index 0 and its start value, not with
    // the table's engine index.
    if (const ControlLimitRow* limit = controlLimit(row.name))
      variables_[i].registerWithValue(name, limit->startValue);
    else
      variables_[i].registerAs(name, row.engineIndex);
  }
  parkingBrakeIndicator_.lookup("BRAKE PARKING INDICATOR", "bool", 0);
}

NamedVariable* CommonVariables::find(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kCommonVariableTable[i].name == name) return &variables_[i];
  return nullptr;
}
