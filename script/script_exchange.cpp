/*
 * Binds each listed input slot to a simulation or named variable, and each output slot to a named
 * variable. Each frame, it copies those variables into the input block and the output block back
 * into them. registerVariables must run first, because the reads and writes use the handles it
 * sets up.
 */
#include "script/script_exchange.h"

void ScriptExchange::registerVariables() {
  for (std::size_t i = 0; i < kScriptInputSlots.size(); ++i) {
    const ScriptInputSlot& slot = kScriptInputSlots[i];
    if (slot.isSimVar())
      inputSources_[i].sim.lookup(slot.name, slot.units, 0);
    else
      inputSources_[i].named.registerAs(slot.name, 0);
  }
  for (std::size_t i = 0; i < kScriptOutputSlots.size(); ++i)
    outputVariables_[i].registerAs(kScriptOutputSlots[i].name, 0);
}

void ScriptExchange::gatherInputs() {
  inputs_[0] = 0;
  for (std::size_t i = 0; i < kScriptInputSlots.size(); ++i) {
    const ScriptInputSlot& slot = kScriptInputSlots[i];
    // Writes by the entry's slot number rather than its position i, so the table's order need not
    // follow the block.
    inputs_[slot.slot] =
        slot.isSimVar() ? inputSources_[i].sim.get() : inputSources_[i].named.get();
  }
}

void ScriptExchange::applyNamedOutputs() const {
  for (std::size_t i = 0; i < kScriptOutputSlots.size(); ++i)
    outputVariables_[i].set(outputs_[kScriptOutputSlots[i].slot]);
}
