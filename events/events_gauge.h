// The "events" gauge: the host's control events, re-implemented per aircraft.
#pragma once

#include "bridge/aircraft_identity.h"
#include "bridge/common_variables.h"
#include "bridge/gauge.h"

class EventsGauge : public Gauge {
 public:
  EventsGauge(AircraftIdentity& identity, CommonVariables& variables)
      : identity_(identity), variables_(variables) {}

  void update() override;
  void kill() override;

 private:
  [[maybe_unused]] AircraftIdentity& identity_;
  [[maybe_unused]] CommonVariables& variables_;
};
