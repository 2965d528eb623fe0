// The module's records of the common named variables and of the parking
// brake indicator, which the control handlers read and write.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "bridge/common_variable_table.h"
#include "bridge/named_variable.h"

class CommonVariables {
 public:
  static constexpr std::size_t kCount = kCommonVariableTable.size();

  // Registers every name in table order, writes the control limits' start
  // values and looks up "BRAKE PARKING INDICATOR". Every run does all of it
  // again; the ids stay the same.
  void registerAll();

  // By position: variables[commonVariableIndex("MixtureLock")].
  NamedVariable& operator[](std::size_t index) { return variables_[index]; }
  // By the table's spelling of the name; null for a name not in the table.
  NamedVariable* find(std::string_view name);

  const AircraftVariable& parkingBrakeIndicator() const { return parkingBrakeIndicator_; }

 private:
  std::array<NamedVariable, kCount> variables_;
  AircraftVariable parkingBrakeIndicator_;
};
