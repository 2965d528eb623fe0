// The four steps the host drives a gauge through. Each of the module's gauges
// implements the ones it acts on; the others do nothing.
#pragma once

class Gauge {
 public:
  virtual ~Gauge() = default;

  // PRE_INSTALL: the gauge is placed on the panel (again after a kill).
  virtual void install() {}
  // PRE_INITIALIZE: after every gauge of the panel is installed.
  virtual void initialize() {}
  // PRE_UPDATE: once a frame.
  virtual void update() {}
  // PRE_KILL: the aircraft is unloaded.
  virtual void kill() {}
};
