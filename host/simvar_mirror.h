// The "AVS" gauge: mirrors the panel's named variables and the script's
// flight-model overrides into the user aircraft's simulation variables.
#pragma once

class SimVarMirror {
 public:
  void install();
  void update();
  void kill();
};

SimVarMirror& simVarMirror();
