/*
 * Maps a service code to a Gauge member by scanning a four-row table. serveSlot fetches the slot's
 * gauge from an atomic source only after a row matches, and the default source asks
 * ModuleState::current().
 */
#include "module/gauge_dispatch.h"

#include <atomic>

#include "module/module_state.h"

namespace {

struct ServiceStep {
  SINT32 serviceId;
  void (Gauge::*step)();
};

constexpr ServiceStep kServiceSteps[] = {
    {PANEL_SERVICE_PRE_INSTALL, &Gauge::install},
    {PANEL_SERVICE_PRE_INITIALIZE, &Gauge::initialize},
    {PANEL_SERVICE_PRE_UPDATE, &Gauge::update},
    {PANEL_SERVICE_PRE_KILL, &Gauge::kill},
};

const ServiceStep* stepFor(SINT32 serviceId) {
  for (const ServiceStep& row : kServiceSteps)
    if (row.serviceId == serviceId) return &row;
  return nullptr;
}

Gauge& ownersGauge(GaugeSlot slot) { return ModuleState::current().gauge(slot); }

std::atomic<GaugeSource> gaugeSource{ownersGauge};

}  // namespace

void serveGauge(Gauge& gauge, SINT32 serviceId) {
  if (const ServiceStep* row = stepFor(serviceId)) (gauge.*row->step)();
}

void setGaugeSource(GaugeSource source) {
  // A null source is stored as ownersGauge, so the load in serveSlot never yields null.
  gaugeSource.store(source != nullptr ? source : ownersGauge);
}

void serveSlot(GaugeSlot slot, SINT32 serviceId) {
  if (const ServiceStep* row = stepFor(serviceId)) (gaugeSource.load()(slot).*row->step)();
}
