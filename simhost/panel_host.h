// The host's side of the panel function table: named variables (one id per
// name, names compared without regard to case), simulation variables of the
// user aircraft, key events and calculator code. One PanelHost is active at a
// time; the PANELS table it hands out calls into the active one.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gauges/gauges.h"
#include "platform/os/host_narrow_text.h"
#include "simhost/case_insensitive_names.h"

namespace simhost {

struct KeyEvent {
  std::uint32_t eventId = 0;
  std::uint32_t value = 0;
};

class PanelHost {
 public:
  // Becomes the active host.
  PanelHost();
  ~PanelHost();
  PanelHost(const PanelHost&) = delete;
  PanelHost& operator=(const PanelHost&) = delete;

  // The panel table that reaches this host, and the import table entry the
  // module reads it from.
  PANELS* table();
  void installInto(GAUGESIMPORT& importTable);

  // Named variables, as the panel's own gauges see them.
  std::uint32_t registerName(const std::string& name);
  std::optional<std::uint32_t> find(const std::string& name) const;
  // An id is an index: the module reads and writes by id every frame. Id 0
  // and unknown ids read 0 and ignore writes, as no variable stands behind them.
  double value(std::uint32_t id) const {
    return id == 0 || id > values_.size() ? 0.0 : values_[id - 1];
  }
  void setValue(std::uint32_t id, double value) {
    if (id == 0 || id > values_.size()) return;
    double& slot = values_[id - 1];
    const bool changed = std::memcmp(&slot, &value, sizeof value) != 0;
    slot = value;
    if (changed && onChange_) onChange_(names_[id - 1], value);
  }
  double get(const std::string& name) const;  // 0 when the name is unknown
  void set(const std::string& name, double value);
  std::string nameOf(std::uint32_t id) const;
  std::size_t namedCount() const { return names_.size(); }

  // Simulation variables of the user aircraft; unknown ones read 0.
  void setSimVar(const std::string& name, const std::string& units, std::int32_t index,
                 double value);
  double simVar(const std::string& name, const std::string& units, std::int32_t index) const;
  // Whether the module asked for the variable's enum (simVarEnum).
  bool simVarLookedUp(const std::string& name) const;

  const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
  const std::vector<std::string>& calculatorCalls() const { return calculatorCalls_; }
  // The title as the host hands it to the module (its narrow text).
  void setAircraftTitle(const std::string& title) { title_ = qev::os::hostNarrowText(title); }

  // Called whenever a named variable takes a value different from its last;
  // none by default, so an untraced write costs only the store.
  using ChangeObserver = std::function<void(const std::string& name, double value)>;
  void setChangeObserver(ChangeObserver observer) { onChange_ = std::move(observer); }
  using KeyObserver = std::function<void(const KeyEvent&)>;
  void setKeyObserver(KeyObserver observer) { onKey_ = std::move(observer); }

  // Entry points of the panel table.
  std::int32_t unitsEnum(std::string_view units);
  std::int32_t simVarEnum(std::string_view name);
  double aircraftVarGet(std::int32_t variable, std::int32_t units, std::int32_t index) const;
  void triggerKeyEvent(std::uint32_t eventId, std::uint32_t value);
  bool executeCalculatorCode(const char* code, double* fvalue, std::int32_t* ivalue,
                             const char** svalue);

 private:
  using NameTable = CaseInsensitiveMap<std::int32_t>;
  static std::int32_t intern(NameTable& table, std::string_view key);

  // One value of a simulation variable: its units and index.
  struct SimVarValue {
    std::int32_t units = 0;
    std::int32_t index = 0;
    double value = 0;
  };

  CaseInsensitiveMap<std::uint32_t> ids_;
  std::vector<std::string> names_;  // by id - 1, as first registered
  std::vector<double> values_;
  NameTable unitEnums_;
  NameTable varEnums_;
  std::vector<bool> varsLookedUp_;  // by variable enum - 1
  // By variable enum - 1: the few units and indexes each one is read in.
  std::vector<std::vector<SimVarValue>> simVars_;
  std::vector<KeyEvent> keyEvents_;
  std::vector<std::string> calculatorCalls_;
  std::string title_;
  ChangeObserver onChange_;
  KeyObserver onKey_;
  PANELS table_{};
  PanelHost* previous_ = nullptr;
};

}  // namespace simhost
