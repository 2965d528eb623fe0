/*
 * Defines the static records the host reads. One macro builds five GaugeRecords, each a header, a
 * single static image element and a two-entry mouse list, and the Linkage record lists their
 * headers. Each gauge's callback runs serveSlot for its slot inside its own HostEntry, and
 * moduleDeinit releases ModuleState the same way. The generic routines in the headers are empty,
 * so the callbacks carry all the work.
 */
#include "module/linkage.h"

#include "bridge/host_entry.h"
#include "module/gauge_dispatch.h"
#include "module/module_state.h"

void FSAPI emptyRoutine() {}

void FSAPI moduleDeinit() {
  // constinit makes the entry constant-initialized, so it is ready before any dynamic initializer
  // of the module runs.
  static constinit HostEntry entry("the module's deinit entry");
  entry.run([] { ModuleState::release(); });
}

// Every gauge's state is module-wide, so the callbacks ignore the header
// they are called with.

void FSAPI avsGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  static constinit HostEntry entry("the \"AVS\" gauge's callback");
  // The callbacks differ only in their slot and their entry's name.
  entry.run([=] { serveSlot(GaugeSlot::Avs, serviceId); });
}

void FSAPI storageGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  static constinit HostEntry entry("the \"storage\" gauge's callback");
  entry.run([=] { serveSlot(GaugeSlot::Storage, serviceId); });
}

void FSAPI eventsGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  static constinit HostEntry entry("the \"events\" gauge's callback");
  entry.run([=] { serveSlot(GaugeSlot::Events, serviceId); });
}

void FSAPI luaGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  static constinit HostEntry entry("the \"lua\" gauge's callback");
  entry.run([=] { serveSlot(GaugeSlot::Lua, serviceId); });
}

void FSAPI randomGaugeCallback(PGAUGEHDR, SINT32 serviceId, std::uintptr_t) {
  static constinit HostEntry entry("the \"random\" gauge's callback");
  entry.run([=] { serveSlot(GaugeSlot::Random, serviceId); });
}

namespace {

// Each gauge draws nothing and takes no mouse input: one static image without
// a bitmap, and a mouse list that holds only the parent rectangle.
struct GaugeRecords {
  GAUGEHDR header;
  ELEMENT_STATIC_IMAGE image;
  // The element list: the image's header, then nullptr to end it.
  PELEMENT_HEADER elements[2];
  // The parent rectangle, then the MOUSE_RECT_EOL entry that ends the list.
  MOUSERECT mouse[2];
};

void FSAPI genericQuery() {}
void FSAPI genericInstall(PGAUGEHDR, void*) {}
void FSAPI genericInitialize(PGAUGEHDR) {}
void FSAPI genericUpdate(PGAUGEHDR) {}
void FSAPI genericGenerate(PGAUGEHDR) {}
void FSAPI genericDraw(PGAUGEHDR) {}
void FSAPI genericKill(PGAUGEHDR) {}

// var is named inside its own initializer, so the header, the image and both lists point into the
// same GaugeRecords. This works because only addresses of its members are taken, and those are
// fixed before initialization ends.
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

// After the five headers, in GaugeSlot order, the gauge list ends with nullptr.
GAUGESLINKAGE Linkage = {
    GAUGE_LINKAGE_MODULE_ID,
    emptyRoutine,
    moduleDeinit,
    0,
    0,
    GAUGE_LINKAGE_VERSION,
    {&avsGauge.header, &storageGauge.header, &eventsGauge.header, &luaGaugeRecords.header,
     &randomGaugeRecords.header, nullptr},
};
