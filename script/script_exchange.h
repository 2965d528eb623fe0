// The per-frame exchange with the script's frame function: the input block
// filled from named and simulation variables, and the named variables set
// from the returned table (script_slots.h gives which slot is which).
#pragma once

#include <array>

#include "bridge/named_variable.h"
#include "script/script_slots.h"

using ScriptValues = std::array<double, kScriptValueCount>;

class ScriptExchange {
 public:
  // Registers the named variables of both tables and looks up the
  // simulation variables of the input table.
  void registerVariables();
  // Element 0 and every listed slot, read afresh; the other slots stay 0.
  void gatherInputs();
  // Writes every named output entry, changed or not.
  void applyNamedOutputs() const;

  ScriptValues& inputs() { return inputs_; }
  ScriptValues& outputs() { return outputs_; }
  const ScriptValues& outputs() const { return outputs_; }

 private:
  // One input source: a named variable by id, or a simulation variable.
  struct InputSource {
    NamedVariable named;
    AircraftVariable sim;
  };

  ScriptValues inputs_{};
  ScriptValues outputs_{};
  std::array<InputSource, kScriptInputSlots.size()> inputSources_;
  std::array<NamedVariable, kScriptOutputSlots.size()> outputVariables_;
};
