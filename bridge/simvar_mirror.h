// The "AVS" gauge: mirrors the panel's named variables and the script's
// flight-model overrides into the user aircraft's simulation variables,
// through a SimConnect connection of its own that only sends data.
#pragma once

#include <array>

#include "bridge/avs_tables.h"
#include "bridge/gauge.h"
#include "bridge/named_variable.h"
#include "bridge/simvar_overrides.h"
#include "platform/simconnect/SimConnect.h"

class SimVarMirror : public Gauge {
 public:
  explicit SimVarMirror(const SimVarOverrides& overrides);
  SimVarMirror(const SimVarMirror&) = delete;
  SimVarMirror& operator=(const SimVarMirror&) = delete;

  // Opens "AVarSetter" and sets up its data definitions, then registers the
  // named variables (also when the open failed).
  void install() override;
  // The first frame step comes with PRE_INITIALIZE, before any frame.
  void initialize() override { update(); }
  // The frame step: every-frame, on-change and gated sends.
  void update() override;
  // Closes the connection when one is open, and forgets it.
  void kill() override;

  bool connected() const { return connection_ != nullptr; }

 private:
  double value(std::size_t variable) const { return variables_[variable].get(); }
  void sendVariables(DWORD definition, std::size_t first, std::size_t count);
  void send(DWORD definition, const void* data, std::size_t size);
  void sendSwitchOnChange(DWORD definition, bool state, bool& last);

  const SimVarOverrides& overrides_;
  HANDLE connection_ = nullptr;
  // What this connection last sent of the on-change values.
  bool lastFire_ = false;
  bool lastBattery_ = false;
  std::array<double, 6> lastFailures_{};
  std::array<NamedVariable, kAvsVariableNames.size()> variables_;
};
