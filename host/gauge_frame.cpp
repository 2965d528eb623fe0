/*
 * Builds the five gauge records and the linkage record the host reads, and routes each host
 * service code to the matching gauge's step. Every drawing and mouse slot in the headers is an
 * empty stub, so the per-gauge callback is the host's only route into the module's work. The
 * callbacks reach module-wide objects or free functions, so the steps run in the order the host
 * sends the install, update and kill codes. A gauge whose switch lacks a code does nothing for it.
 */
#include "host/gauge_frame.h"

#include "events/events_gauge.h"
#include "host/random_gauge.h"
#include "host/simvar_mirror.h"
#include "script/lua_gauge.h"
#include "store/state_store.h"

// Used as both module routines in the linkage, so loading and unloading the module does nothing of
// its own.
void emptyRoutine() {}

// Every gauge's state is module-wide, so the callbacks ignore the header
// they are called with and every service code but their own.

void avsGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  switch (serviceId) {
    case PANEL_SERVICE_PRE_INSTALL: simVarMirror().install(); break;
    case PANEL_SERVICE_PRE_INITIALIZE:
    // PRE_INITIALIZE shares this case, so the mirror's update step also runs once at
    // initialization.
    case PANEL_SERVICE_PRE_UPDATE: simVarMirror().update(); break;
    case PANEL_SERVICE_PRE_KILL: simVarMirror().kill(); break;
    default: break;
  }
}

void storageGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  switch (serviceId) {
    // The store gets no initialize step: only install, update and kill reach it.
    case PANEL_SERVICE_PRE_INSTALL: stateStore().install(); break;
    case PANEL_SERVICE_PRE_UPDATE: stateStore().update(); break;
    case PANEL_SERVICE_PRE_KILL: stateStore().kill(); break;
    default: break;
  }
}

void eventsGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  switch (serviceId) {
    // The events gauge has no install or initialize step.
    case PANEL_SERVICE_PRE_UPDATE: updateEventsGauge(); break;
    case PANEL_SERVICE_PRE_KILL: killEventsGauge(); break;
    default: break;
  }
}

void luaGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  switch (serviceId) {
    case PANEL_SERVICE_PRE_INSTALL: installLuaGauge(); break;
    case PANEL_SERVICE_PRE_UPDATE: updateLuaGauge(); break;
    case PANEL_SERVICE_PRE_KILL: killLuaGauge(); break;
    default: break;
  }
}

void randomGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  switch (serviceId) {
    // The random gauge has no install or kill step.
    case PANEL_SERVICE_PRE_INITIALIZE: randomGauge().initialize(); break;
    case PANEL_SERVICE_PRE_UPDATE: randomGauge().update(); break;
    default: break;
  }
}

namespace {

// Each gauge draws nothing and takes no mouse input: one static image without
// a bitmap, and a mouse list that holds only the parent rectangle.
struct GaugeRecords {
  GAUGEHDR header;
  ELEMENT_STATIC_IMAGE image;
  // Null-terminated element list whose only entry is the static image's header.
  PELEMENT_HEADER elements[2];
  // The parent rectangle, then the MOUSE_RECT_EOL row that ends the list.
  MOUSERECT mouse[2];
};

void genericQuery() {}
void genericInstall(PGAUGEHDR, void*) {}
void genericInitialize(PGAUGEHDR) {}
void genericUpdate(PGAUGEHDR) {}
void genericGenerate(PGAUGEHDR) {}
void genericDraw(PGAUGEHDR) {}
void genericKill(PGAUGEHDR) {}

// The initializer refers to var itself: the header points at var.elements and var.mouse, and the
// image points back at var.header. This works because the address of a namespace-scope object is
// fixed before its initializer runs.
#define QEV_GAUGE(var, gaugeName, callback)                                                       \
  GaugeRecords var = {                                                                            \
      {GAUGE_HEADER_VERSION_FS800, gaugeName, var.elements, genericQuery, genericInstall,         \
       genericInitialize, genericUpdate, genericGenerate, genericDraw, genericKill, 100, 0, 0, 0, \
       var.mouse, callback, nullptr, nullptr, nullptr},                                           \
      {{ELEMENT_TYPE_STATIC_IMAGE, 0, {0, 0}, {0, 0}, {0, 0}, &var.header, nullptr, nullptr, 0},  \
       nullptr,                                                                                   \
       nullptr},                                                                                  \
      {&var.image.header, nullptr},                                                               \
      {{MOUSE_RECT_PARENT, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr},                                    \
       {MOUSE_RECT_EOL, {0, 0, 0, 0}, 0, 0, 0, 0, nullptr}},                                      \
  }

QEV_GAUGE(avsGauge, "AVS", avsGaugeCallback);
QEV_GAUGE(storageGauge, "storage", storageGaugeCallback);
QEV_GAUGE(eventsGauge, "events", eventsGaugeCallback);
QEV_GAUGE(luaGaugeRecords, "lua", luaGaugeCallback);
QEV_GAUGE(randomGaugeRecords, "random", randomGaugeCallback);

#undef QEV_GAUGE

}  // namespace

// The gauge list ends in nullptr, and the host finds the gauges in the order given here.
GAUGESLINKAGE Linkage = {
    GAUGE_LINKAGE_MODULE_ID,
    emptyRoutine,
    emptyRoutine,
    0,
    0,
    GAUGE_LINKAGE_VERSION,
    {&avsGauge.header, &storageGauge.header, &eventsGauge.header, &luaGaugeRecords.header,
     &randomGaugeRecords.header, nullptr},
};
