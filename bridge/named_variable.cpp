#include "bridge/named_variable.h"

#include "bridge/panels.h"

std::uint32_t NamedVariable::registerAs(const std::string& name, std::int32_t engineIndex) {
  name_ = name;
  engineIndex_ = engineIndex;
  id_ = hostPanels().register_named_variable(name_.c_str());
  return id_;
}

std::uint32_t NamedVariable::registerWithValue(const std::string& name, double startValue) {
  registerAs(name, 0);
  set(startValue);
  return id_;
}

double NamedVariable::get() const { return hostPanels().get_named_variable_value(id_); }

void NamedVariable::set(double value) const { hostPanels().set_named_variable_value(id_, value); }

void AircraftVariable::lookup(const std::string& variableName, const std::string& unitsName,
                              std::int32_t index) {
  variableEnum_ = hostPanels().get_aircraft_var_enum(variableName.c_str());
  unitsEnum_ = hostPanels().get_units_enum(unitsName.c_str());
  index_ = index;
}

double AircraftVariable::get() const {
  return hostPanels().aircraft_varget(variableEnum_, unitsEnum_, index_);
}
