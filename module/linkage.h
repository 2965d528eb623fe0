// The module's entry points as the host sees them: the linkage record, the
// five gauge headers and their callbacks, and the deinit entry that ends the
// module's state.
#pragma once

#include <cstdint>

#include "platform/gauges/gauges.h"

extern "C" GAUGESLINKAGE Linkage;

void emptyRoutine();
// The host's deinit entry: ends the module's owner and everything it holds.
void moduleDeinit();

void avsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void storageGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void eventsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void luaGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void randomGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
