// The custom flight-model mode the script asks for in entry 199 of its frame
// table: 0 off, 1 the script's rotation rates and body velocities (entries
// 100 to 111) override the host's, 2 the same with the aircraft's position
// and altitude frozen in the host. "Paused" = 1 forces the mode off. The
// overrides go to SimVarOverrides, which the "AVS" gauge sends.
#pragma once

#include "bridge/named_variable.h"
#include "bridge/simvar_overrides.h"
#include "platform/simconnect/SimConnect.h"
#include "script/script_exchange.h"

class CustomFlightModel {
 public:
  // The script gives rotation rates in feet-based units; the host takes
  // radians per second. The factor is the script contract's, not 3.2808.
  static constexpr double kRotationFactor = 3.28;

  explicit CustomFlightModel(SimVarOverrides& overrides) : overrides_(overrides) {}

  void registerVariables();
  // The tail of the output step, on every started frame.
  void apply(const ScriptValues& outputs, HANDLE connection);

 private:
  void takeOverrides(const ScriptValues& outputs);
  void sendFreeze(HANDLE connection, DWORD data) const;

  SimVarOverrides& overrides_;
  NamedVariable mode_;
  NamedVariable paused_;
  AircraftVariable latLonFrozen_;
};
