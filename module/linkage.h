// The module's entry points as the host sees them: the linkage record, the
// five gauge headers and their callbacks, and the deinit entry that ends the
// module's state.
#pragma once

#include <cstdint>

#include "platform/gauges/gauges.h"

extern "C" GAUGESLINKAGE Linkage;

void FSAPI emptyRoutine();
// The host's deinit entry: ends the module's owner and everything it holds.
void FSAPI moduleDeinit();

void FSAPI avsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void FSAPI storageGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void FSAPI eventsGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void FSAPI luaGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
void FSAPI randomGaugeCallback(PGAUGEHDR gauge, SINT32 serviceId, std::uintptr_t extraData);
