/*
 * Keeps each registered name with the host's id for it, and get and set reach the value through
 * that id.
 */
#include "bridge/named_variable.h"

std::uint32_t NamedVariable::registerAs(const std::string& name, std::int32_t engineIndex) {
  name_ = name;
  engineIndex_ = engineIndex;
  // Registering again overwrites the name, the index and the id with the host's new answer.
  id_ = hostPanels().register_named_variable(name_.c_str());
  return id_;
}

std::uint32_t NamedVariable::registerWithValue(const std::string& name, double startValue) {
  // Registration comes first because set writes through the id that it stores.
  registerAs(name, 0);
  set(startValue);
  return id_;
}

void AircraftVariable::lookup(const std::string& variableName, const std::string& unitsName,
                              std::int32_t index) {
  variableEnum_ = hostPanels().get_aircraft_var_enum(variableName.c_str());
  unitsEnum_ = hostPanels().get_units_enum(unitsName.c_str());
  index_ = index;
}
