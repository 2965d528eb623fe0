// The gauges a panel places, and the service calls the host makes to them:
// install and initialize once when placed, update on every frame, kill when
// the aircraft is unloaded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/gauges/gauges.h"

namespace simhost {

class GaugePanel {
 public:
  explicit GaugePanel(std::vector<GAUGEHDR*> gauges) : gauges_(std::move(gauges)) {}

  // The module's gauges named in `names`, in that order (all of them, in
  // the module's order, when `names` is empty). Names compare without regard
  // to case, as the host's panel configuration does. None, with the reason in
  // `error`, when a name is not among them.
  static std::optional<std::vector<GAUGEHDR*>> choose(const std::vector<GAUGEHDR*>& available,
                                                      const std::vector<std::string>& names,
                                                      std::string& error);

  // Each gauge in turn gets PRE_INSTALL, then PRE_INITIALIZE.
  void install();
  void update();
  void kill();

  bool placed() const { return placed_; }
  std::vector<std::string> names() const;

 private:
  void callEach(SINT32 service);

  std::vector<GAUGEHDR*> gauges_;
  bool placed_ = false;
};

}  // namespace simhost
