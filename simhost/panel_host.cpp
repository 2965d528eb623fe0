/*
 * Implements the host side of the panel function table. Free functions in an anonymous namespace
 * match the PANELS entry signatures and forward each call to whichever PanelHost is active. Each
 * PanelHost keeps named variables, interned unit and variable enums, stored simulation-variable
 * values, key events and calculator calls. Constructing a host makes it active and remembers the
 * previous one. Ids and enums are 1-based positions, so 0 names nothing.
 */
#include "simhost/panel_host.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace simhost {
namespace {

// The host the table's free functions reach; set by the newest PanelHost constructor and handed
// back by its destructor.
PanelHost* active = nullptr;

std::string upper(std::string text) {
  // Casting through unsigned char keeps std::toupper defined for bytes above 127, which a plain
  // char may hold as negative.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

PanelHost& current() {
  // Any table call made while no PanelHost exists throws here.
  if (active == nullptr) throw std::logic_error("no active panel host");
  return *active;
}

// A null name or units pointer becomes an empty string, which is then registered or interned like
// any other name.
ID FSAPI registerNamedVariable(PCSTRINGZ name) { return current().registerName(name ? name : ""); }
FLOAT64 FSAPI getNamedVariableValue(ID id) { return current().value(id); }
void FSAPI setNamedVariableValue(ID id, FLOAT64 value) { current().setValue(id, value); }
void FSAPI triggerKeyEvent(ID eventId, UINT32 value) { current().triggerKeyEvent(eventId, value); }
bool FSAPI executeCalculatorCode(PCSTRINGZ code, FLOAT64* f, SINT32* i, PCSTRINGZ* s) {
  return current().executeCalculatorCode(code, f, i, s);
}
ENUM FSAPI getUnitsEnum(PCSTRINGZ units) { return current().unitsEnum(units ? units : ""); }
ENUM FSAPI getAircraftVarEnum(PCSTRINGZ name) { return current().simVarEnum(name ? name : ""); }
FLOAT64 FSAPI aircraftVarget(ENUM variable, ENUM units, SINT32 index) {
  return current().aircraftVarGet(variable, units, index);
}

}  // namespace

PanelHost::PanelHost() : previous_(active) {
  // The entries are positional, so their order follows the PANELS members. The two entries
  // qualified with simhost:: name the free functions, since inside a member the unqualified names
  // would find PanelHost's own members.
  table_ = PANELS{registerNamedVariable,
                  getNamedVariableValue,
                  setNamedVariableValue,
                  simhost::triggerKeyEvent,
                  simhost::executeCalculatorCode,
                  getUnitsEnum,
                  getAircraftVarEnum,
                  aircraftVarget};
  active = this;
}

PanelHost::~PanelHost() {
  // Only the active host hands activity back, so destroying an older host while a newer one is
  // active leaves the newer one in place.
  if (active == this) active = previous_;
}

PANELS* PanelHost::table() { return &table_; }

void PanelHost::installInto(GAUGESIMPORT& importTable) {
  importTable.PANELSentry.fnID = IMPORT_PANELS_ID;
  // The module gets a pointer into this host, so the host must outlive the module's use of the
  // import table.
  importTable.PANELSentry.fnptr = &table_;
}

std::uint32_t PanelHost::registerName(const std::string& name) {
  // A name already in ids_ keeps its first id and value, and names_ keeps the spelling it was
  // first registered with.
  if (auto it = ids_.find(std::string_view(name)); it != ids_.end()) return it->second;
  names_.push_back(name);
  values_.push_back(0.0);
  // On an empty host "A" gets 1, then "B" gets 2.
  auto id = static_cast<std::uint32_t>(names_.size());
  ids_.emplace(name, id);
  return id;
}

std::optional<std::uint32_t> PanelHost::find(const std::string& name) const {
  if (auto it = ids_.find(std::string_view(name)); it != ids_.end()) return it->second;
  return std::nullopt;
}

double PanelHost::get(const std::string& name) const {
  auto id = find(name);
  // Unlike set, reading never registers the name.
  return id ? value(*id) : 0.0;
}

// A write to a new name creates it. setValue then compares against the stored 0.0, so set("X",
// 0.0) on a new name calls no observer.
void PanelHost::set(const std::string& name, double value) { setValue(registerName(name), value); }

std::string PanelHost::nameOf(std::uint32_t id) const {
  // Id 0 and ids past the last registered one give an empty string.
  if (id == 0 || id > names_.size()) return {};
  return names_[id - 1];
}

std::int32_t PanelHost::intern(NameTable& table, std::string_view key) {
  if (auto it = table.find(key); it != table.end()) return it->second;
  // Entries are never removed, so values run 1, 2, 3 in order of first use.
  const auto next = static_cast<std::int32_t>(table.size() + 1);
  table.emplace(std::string(key), next);
  return next;
}

std::int32_t PanelHost::unitsEnum(std::string_view units) { return intern(unitEnums_, units); }

std::int32_t PanelHost::simVarEnum(std::string_view name) {
  const std::int32_t variable = intern(varEnums_, name);
  // varsLookedUp_ grows lazily to the highest enum asked for, and enums that only setSimVar
  // interned stay false.
  if (static_cast<std::size_t>(variable) > varsLookedUp_.size()) varsLookedUp_.resize(variable);
  varsLookedUp_[variable - 1] = true;
  return variable;
}

bool PanelHost::simVarLookedUp(const std::string& name) const {
  auto var = varEnums_.find(std::string_view(name));
  return var != varEnums_.end() && static_cast<std::size_t>(var->second) <= varsLookedUp_.size() &&
         varsLookedUp_[var->second - 1];
}

void PanelHost::setSimVar(const std::string& name, const std::string& units, std::int32_t index,
                          double value) {
  // Uses intern rather than simVarEnum, so host writes do not count as the module looking the
  // variable up. The module's later request still finds the same number.
  const std::int32_t variable = intern(varEnums_, name);
  const std::int32_t unit = unitsEnum(units);
  if (static_cast<std::size_t>(variable) > simVars_.size()) simVars_.resize(variable);
  // Each variable keeps a short list of (units, index) pairs. The first write of a pair appends
  // it, and later writes overwrite its value.
  for (SimVarValue& known : simVars_[variable - 1]) {
    if (known.units == unit && known.index == index) {
      known.value = value;
      return;
    }
  }
  simVars_[variable - 1].push_back({unit, index, value});
}

double PanelHost::simVar(const std::string& name, const std::string& units,
                         std::int32_t index) const {
  // Lookup without interning keeps this const: an unseen name or units reads 0.0 and creates no
  // enum.
  auto var = varEnums_.find(std::string_view(name));
  auto unit = unitEnums_.find(std::string_view(units));
  if (var == varEnums_.end() || unit == unitEnums_.end()) return 0.0;
  return aircraftVarGet(var->second, unit->second, index);
}

double PanelHost::aircraftVarGet(std::int32_t variable, std::int32_t units,
                                 std::int32_t index) const {
  // Enums the module got but the host never set, and unset units or indexes, read 0.0.
  if (variable <= 0 || static_cast<std::size_t>(variable) > simVars_.size()) return 0.0;
  for (const SimVarValue& known : simVars_[variable - 1])
    if (known.units == units && known.index == index) return known.value;
  return 0.0;
}

void PanelHost::triggerKeyEvent(std::uint32_t eventId, std::uint32_t value) {
  // The event is stored before the observer sees it, so keyEvents() already includes it.
  keyEvents_.push_back({eventId, value});
  if (onKey_) onKey_(keyEvents_.back());
}

// The module asks only for the aircraft's title; other expressions give nothing.
bool PanelHost::executeCalculatorCode(const char* code, double* fvalue, std::int32_t* ivalue,
                                      const char** svalue) {
  calculatorCalls_.emplace_back(code ? code : "");
  // The number outputs are zeroed on every call, whether or not the expression matches.
  if (fvalue) *fvalue = 0.0;
  if (ivalue) *ivalue = 0;
  // The match is on an upper-cased copy, so "(a:title, string)" also matches.
  if (code == nullptr || upper(code).find("(A:TITLE") == std::string::npos) {
    if (svalue) *svalue = nullptr;
    return false;
  }
  // The pointer refers to title_'s buffer, so it holds only until setAircraftTitle replaces the
  // title or the host is destroyed.
  if (svalue) *svalue = title_.c_str();
  return true;
}

}  // namespace simhost
