// The "AVS" gauge: mirrors the panel's named variables and the script's
// flight-model overrides into the user aircraft's simulation variables,
// through a SimConnect connection of its own that only sends data.
#pragma once

#include <array>

#include "host/avs_tables.h"
#include "host/named_variable.h"
#include "host/simvar_overrides.h"
#include "platform/simconnect/SimConnect.h"

class SimVarMirror {
 public:
  explicit SimVarMirror(const SimVarOverrides& overrides = simVarOverrides());
  SimVarMirror(const SimVarMirror&) = delete;
  SimVarMirror& operator=(const SimVarMirror&) = delete;

  // Opens "AVarSetter" and sets up its data definitions, then registers the
  // named variables (also when the open failed).
  void install();
  // The frame step: every-frame, on-change and gated sends.
  void update();
  // Closes the connection when one is open, and forgets it.
  void kill();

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

// The module's instance, which the "AVS" gauge callback drives.
SimVarMirror& simVarMirror();
