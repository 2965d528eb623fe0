// The host's side of the panel function table: named variables (one id per
// name, names compared without regard to case), simulation variables of the
// user aircraft, key events and calculator code. One PanelHost is active at a
// time; the PANELS table it hands out calls into the active one.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gauges/gauges.h"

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
  double value(std::uint32_t id) const;
  void setValue(std::uint32_t id, double value);
  double get(const std::string& name) const;  // 0 when the name is unknown
  void set(const std::string& name, double value);
  std::string nameOf(std::uint32_t id) const;
  std::size_t namedCount() const { return names_.size(); }

  // Simulation variables of the user aircraft; unknown ones read 0.
  void setSimVar(const std::string& name, const std::string& units, std::int32_t index,
                 double value);
  double simVar(const std::string& name, const std::string& units, std::int32_t index) const;

  const std::vector<KeyEvent>& keyEvents() const { return keyEvents_; }
  const std::vector<std::string>& calculatorCalls() const { return calculatorCalls_; }
  void setAircraftTitle(const std::string& title) { title_ = title; }

  // Called whenever a named variable takes a value different from its last.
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
  // Orders names without regard to case, so a lookup by the module's text
  // needs no upper-case copy of it: the module looks names up every frame.
  struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using NameTable = std::map<std::string, std::int32_t, CaseInsensitiveLess>;
  static std::int32_t intern(NameTable& table, std::string_view key);

  std::map<std::string, std::uint32_t, CaseInsensitiveLess> ids_;  // by upper-case name
  std::vector<std::string> names_;                                 // by id - 1, as first registered
  std::vector<double> values_;
  NameTable unitEnums_;
  NameTable varEnums_;
  std::map<std::tuple<std::int32_t, std::int32_t, std::int32_t>, double> simVars_;
  std::vector<KeyEvent> keyEvents_;
  std::vector<std::string> calculatorCalls_;
  std::string title_;
  ChangeObserver onChange_;
  KeyObserver onKey_;
  PANELS table_{};
  PanelHost* previous_ = nullptr;
};

}  // namespace simhost
