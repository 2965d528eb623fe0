// The module's frame: the linkage record the host reads, the five gauge
// headers and their callbacks, which dispatch the host's service codes to
// the gauges' own steps.
#pragma once

#include "platform/gauges/gauges.h"

extern "C" GAUGESLINKAGE Linkage;

void emptyRoutine();

void avsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void storageGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void eventsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void luaGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void randomGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
