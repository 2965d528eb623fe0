/*
 * Keeps named variables as a host does: a map from name to id and a vector of values indexed by
 * that id, where registering a new name appends a zero value, so ids count up from 1 in the order
 * names first appear. Reads and writes of an id past the vector read 0.0 or do nothing. Every
 * other panel query answers zero, empty text or success. callGauges hands one service code to each
 * gauge the Linkage lists.
 */
#include "tests/windows/bare_panel.h"

#include <map>
#include <string>
#include <vector>

namespace bare_panel {
namespace {

// Ids start at 1: the module takes 0 for a variable not yet registered.
std::map<std::string, ID> variableIds;
std::vector<FLOAT64> variableValues{0.0};

ID FSAPI registerNamedVariable(PCSTRINGZ name) {
  // The id is the vector's size before the push: the first name gets 1, the next 2. A name already
  // present keeps its id and adds no slot.
  const auto [place, added] = variableIds.try_emplace(name, static_cast<ID>(variableValues.size()));
  if (added) variableValues.push_back(0.0);
  return place->second;
}
FLOAT64 FSAPI getNamedVariableValue(ID id) {
  return id < variableValues.size() ? variableValues[id] : 0.0;
}
void FSAPI setNamedVariableValue(ID id, FLOAT64 value) {
  if (id < variableValues.size()) variableValues[id] = value;
}
void FSAPI triggerKeyEvent(ID, UINT32) {}
bool FSAPI executeCalculatorCode(PCSTRINGZ, FLOAT64*, SINT32*, PCSTRINGZ* text) {
  if (text != nullptr) *text = "";
  return true;
}
ENUM FSAPI getUnitsEnum(PCSTRINGZ) { return 0; }
ENUM FSAPI getAircraftVarEnum(PCSTRINGZ) { return 0; }
FLOAT64 FSAPI aircraftVarget(ENUM, ENUM, SINT32) { return 0.0; }

}  // namespace

PANELS& panels() {
  // A function-local static, so every call returns the same table a module keeps a pointer to.
  static PANELS table{&registerNamedVariable, &getNamedVariableValue, &setNamedVariableValue,
                      &triggerKeyEvent,       &executeCalculatorCode, &getUnitsEnum,
                      &getAircraftVarEnum,    &aircraftVarget};
  return table;
}

void setNamedVariable(PCSTRINGZ name, FLOAT64 value) {
  setNamedVariableValue(registerNamedVariable(name), value);
}

void callGauges(const GAUGESLINKAGE& linkage, SINT32 service) {
  // Stops at the first null header.
  for (int i = 0; i <= GAUGES_LINKAGE_MAX && linkage.gauge_header_ptr[i] != nullptr; ++i) {
    GAUGEHDR* gauge = linkage.gauge_header_ptr[i];
    if (gauge->gauge_callback != nullptr) gauge->gauge_callback(gauge, service, 0);
  }
}

}  // namespace bare_panel
