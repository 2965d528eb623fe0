// Records through which the module reaches the host's named variables and the
// user aircraft's simulation variables. The host owns the values; a record
// holds only what is needed to reach one.
#pragma once

#include <cstdint>
#include <string>

#include "bridge/panels.h"

class NamedVariable {
 public:
  NamedVariable() = default;

  // Registers the name with the host and keeps the id it returns.
  std::uint32_t registerAs(const std::string& name, std::int32_t engineIndex);
  // Registers with engine index 0, then writes the start value.
  std::uint32_t registerWithValue(const std::string& name, double startValue);

  // Inline: the module reads and writes a few hundred of these every frame.
  double get() const { return hostPanels().get_named_variable_value(id_); }
  void set(double value) const { hostPanels().set_named_variable_value(id_, value); }

  const std::string& name() const { return name_; }
  std::uint32_t id() const { return id_; }
  std::int32_t engineIndex() const { return engineIndex_; }

 private:
  std::string name_;
  std::uint32_t id_ = 0;
  std::int32_t engineIndex_ = 0;
};

class AircraftVariable {
 public:
  void lookup(const std::string& variableName, const std::string& unitsName, std::int32_t index);
  double get() const { return hostPanels().aircraft_varget(variableEnum_, unitsEnum_, index_); }

  std::int32_t variableEnum() const { return variableEnum_; }
  std::int32_t unitsEnum() const { return unitsEnum_; }
  std::int32_t index() const { return index_; }

 private:
  std::int32_t variableEnum_ = 0;
  std::int32_t unitsEnum_ = 0;
  std::int32_t index_ = 0;
};
