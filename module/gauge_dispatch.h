// How the host's service codes reach the module's gauges: one table from
// code to Gauge step, and the five gauge slots of the linkage record.
#pragma once

#include <cstddef>

#include "bridge/gauge.h"
#include "platform/gauges/gauges.h"

// The module's gauges, in the order of the linkage record.
enum class GaugeSlot : std::size_t { Avs, Storage, Events, Lua, Random };
inline constexpr std::size_t kGaugeSlotCount = 5;

// Calls the step of `gauge` the service code asks for; every other code does
// nothing.
void serveGauge(Gauge& gauge, SINT32 serviceId);

// Where the gauge callbacks find the gauge of a slot. The module's owner
// serves them unless another source is set (tests set fakes); null restores
// the owner.
using GaugeSource = Gauge& (*)(GaugeSlot slot);
void setGaugeSource(GaugeSource source);

// A gauge callback's whole work. The gauge is looked up only for the four
// codes a gauge acts on, so other codes never make the module's state.
void serveSlot(GaugeSlot slot, SINT32 serviceId);
