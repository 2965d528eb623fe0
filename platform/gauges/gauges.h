// Gauge SDK records as the host sees them: the module's linkage record, its
// import table, the gauge headers with their element and mouse-rectangle
// lists, the panel function table and the service codes.
#pragma once

#include <cstddef>
#include <cstdint>

using SINT32 = std::int32_t;
using UINT32 = std::uint32_t;
using FLOAT64 = double;
using ID = UINT32;
using ENUM = SINT32;
using PCSTRINGZ = const char*;

// Service codes the host passes to a gauge callback.
enum : SINT32 {
  PANEL_SERVICE_PRE_QUERY = 0,
  PANEL_SERVICE_POST_QUERY = 1,
  PANEL_SERVICE_PRE_INSTALL = 2,
  PANEL_SERVICE_POST_INSTALL = 3,
  PANEL_SERVICE_PRE_INITIALIZE = 4,
  PANEL_SERVICE_POST_INITIALIZE = 5,
  PANEL_SERVICE_PRE_UPDATE = 6,
  PANEL_SERVICE_POST_UPDATE = 7,
  PANEL_SERVICE_PRE_GENERATE = 8,
  PANEL_SERVICE_POST_GENERATE = 9,
  PANEL_SERVICE_PRE_DRAW = 10,
  PANEL_SERVICE_POST_DRAW = 11,
  PANEL_SERVICE_PRE_KILL = 12,
  PANEL_SERVICE_POST_KILL = 13,
  PANEL_SERVICE_CONNECTIONS = 14,
  PANEL_SERVICE_PANEL_OPEN = 15,
  PANEL_SERVICE_PANEL_CLOSE = 16,
};

constexpr UINT32 GAUGE_HEADER_VERSION_FS800 = 800;
constexpr UINT32 GAUGE_LINKAGE_MODULE_ID = 0x13;
constexpr UINT32 GAUGE_LINKAGE_VERSION = 0x900;
constexpr UINT32 IMPORT_PANELS_ID = 0x0F;

// The calling convention of everything the host calls in the module (the
// module's init and deinit, the gauge routines and callbacks) and of the
// panel functions the module calls in the host. A 32-bit Windows host
// declares them __stdcall, so the callee pops its arguments; x64 and the
// Linux stand-ins know only one convention.
#if defined(_WIN32) && !defined(_WIN64)
#define FSAPI __stdcall
#else
#define FSAPI
#endif

struct GAUGEHDR;
using PGAUGEHDR = GAUGEHDR*;
struct ELEMENT_HEADER;
using PELEMENT_HEADER = ELEMENT_HEADER*;
struct MOUSERECT;
using PMOUSERECT = MOUSERECT*;

using GAUGE_CALLBACK = void(FSAPI*)(PGAUGEHDR gauge, SINT32 service_id, std::uintptr_t extra_data);
using QUERY_ROUTINE = void(FSAPI*)(void);
using INSTALL_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge, void* resource_file_handle);
using INITIALIZE_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge);
using UPDATE_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge);
using GENERATE_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge);
using DRAW_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge);
using KILL_ROUTINE = void(FSAPI*)(PGAUGEHDR gauge);
using MODULE_ROUTINE = void(FSAPI*)(void);

struct PIXPOINT {
  SINT32 x;
  SINT32 y;
};

struct PIXBOX {
  SINT32 x;
  SINT32 y;
  SINT32 size_x;
  SINT32 size_y;
};

enum : UINT32 {
  ELEMENT_TYPE_STATIC_IMAGE = 0,
};

// The common head of every drawing element; this module uses only static
// images without a bitmap.
struct ELEMENT_HEADER {
  UINT32 element_type;
  UINT32 resource_id;
  PIXPOINT position;
  PIXPOINT previous_position;
  PIXPOINT ofs;
  PGAUGEHDR gauge_header;
  PELEMENT_HEADER previous_element;
  PELEMENT_HEADER* next_element;
  UINT32 flags;
};

struct ELEMENT_STATIC_IMAGE {
  ELEMENT_HEADER header;
  void* image_data;
  void* save_buffer;
};

enum : UINT32 {
  MOUSE_RECT_EOL = 0,
  MOUSE_RECT_PARENT = 1,
  MOUSE_RECT_CHILD = 2,
};

using MOUSE_FUNCTION = bool(FSAPI*)(PIXPOINT relative_point, UINT32 mouse_flags);

struct MOUSERECT {
  UINT32 rect_type;
  PIXBOX relative_box;
  UINT32 cursor;
  UINT32 help_id;
  UINT32 event_type;
  UINT32 event_id;
  MOUSE_FUNCTION mouse_function;
};

struct GAUGEHDR {
  UINT32 gauge_header_version;
  const char* gauge_name;
  PELEMENT_HEADER* elements_list;
  QUERY_ROUTINE query_routine;
  INSTALL_ROUTINE install_routine;
  INITIALIZE_ROUTINE initialize_routine;
  UPDATE_ROUTINE update_routine;
  GENERATE_ROUTINE generate_routine;
  DRAW_ROUTINE draw_routine;
  KILL_ROUTINE kill_routine;
  UINT32 size_x_mm;
  UINT32 size_y_mm;
  float x_adjust;
  float y_adjust;
  PMOUSERECT mouse_rect;
  GAUGE_CALLBACK gauge_callback;
  void* user_data;
  const char* parameters;
  const char* usage;
};

// The host's panel functions, in the order the module knows them.
struct PANELS {
  ID(FSAPI* register_named_variable)(PCSTRINGZ name);
  FLOAT64(FSAPI* get_named_variable_value)(ID id);
  void(FSAPI* set_named_variable_value)(ID id, FLOAT64 value);
  void(FSAPI* trigger_key_event)(ID event_id, UINT32 value);
  bool(FSAPI* execute_calculator_code)(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue,
                                       PCSTRINGZ* svalue);
  ENUM(FSAPI* get_units_enum)(PCSTRINGZ unitname);
  ENUM(FSAPI* get_aircraft_var_enum)(PCSTRINGZ simvar);
  FLOAT64(FSAPI* aircraft_varget)(ENUM simvar, ENUM units, SINT32 index);
};
using PPANELS = PANELS*;

struct GAUGESIMPORT {
  struct {
    UINT32 fnID;
    PPANELS fnptr;
  } PANELSentry;
  struct {
    UINT32 fnID;
    void* fnptr;
  } nullentry;
};

// Room for the gauge list in the linkage record; the list ends with the first
// null pointer.
constexpr int GAUGES_LINKAGE_MAX = 15;

#pragma pack(push, 4)
struct GAUGESLINKAGE {
  UINT32 ModuleID;
  MODULE_ROUTINE ModuleInit;
  MODULE_ROUTINE ModuleDeinit;
  UINT32 ModuleFlags;
  UINT32 ModulePriority;
  UINT32 ModuleVersion;
  PGAUGEHDR gauge_header_ptr[GAUGES_LINKAGE_MAX + 1];
};
#pragma pack(pop)

// The host reads and writes these records in place, so their layout is part
// of the interface: the linkage record packed to 4 bytes (a pointer may follow
// a 32-bit field directly), everything else at its natural alignment, with
// pointers of the host's width.
#define QEV_GAUGE_LAYOUT(type, field, offset64, offset32) \
  static_assert(offsetof(type, field) == (sizeof(void*) == 8 ? (offset64) : (offset32)))
#define QEV_GAUGE_SIZE(type, size64, size32) \
  static_assert(sizeof(type) == (sizeof(void*) == 8 ? (size64) : (size32)))

static_assert(sizeof(void*) == 8 || sizeof(void*) == 4);

QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModuleID, 0, 0);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModuleInit, 4, 4);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModuleDeinit, 12, 8);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModuleFlags, 20, 12);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModulePriority, 24, 16);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, ModuleVersion, 28, 20);
QEV_GAUGE_LAYOUT(GAUGESLINKAGE, gauge_header_ptr, 32, 24);
QEV_GAUGE_SIZE(GAUGESLINKAGE, 160, 88);

QEV_GAUGE_LAYOUT(GAUGESIMPORT, PANELSentry.fnID, 0, 0);
QEV_GAUGE_LAYOUT(GAUGESIMPORT, PANELSentry.fnptr, 8, 4);
QEV_GAUGE_LAYOUT(GAUGESIMPORT, nullentry.fnID, 16, 8);
QEV_GAUGE_LAYOUT(GAUGESIMPORT, nullentry.fnptr, 24, 12);
QEV_GAUGE_SIZE(GAUGESIMPORT, 32, 16);

QEV_GAUGE_LAYOUT(PANELS, register_named_variable, 0, 0);
QEV_GAUGE_LAYOUT(PANELS, execute_calculator_code, 32, 16);
QEV_GAUGE_LAYOUT(PANELS, aircraft_varget, 56, 28);
QEV_GAUGE_SIZE(PANELS, 64, 32);

QEV_GAUGE_LAYOUT(GAUGEHDR, gauge_header_version, 0, 0);
QEV_GAUGE_LAYOUT(GAUGEHDR, gauge_name, 8, 4);
QEV_GAUGE_LAYOUT(GAUGEHDR, elements_list, 16, 8);
QEV_GAUGE_LAYOUT(GAUGEHDR, query_routine, 24, 12);
QEV_GAUGE_LAYOUT(GAUGEHDR, kill_routine, 72, 36);
QEV_GAUGE_LAYOUT(GAUGEHDR, size_x_mm, 80, 40);
QEV_GAUGE_LAYOUT(GAUGEHDR, size_y_mm, 84, 44);
QEV_GAUGE_LAYOUT(GAUGEHDR, x_adjust, 88, 48);
QEV_GAUGE_LAYOUT(GAUGEHDR, y_adjust, 92, 52);
QEV_GAUGE_LAYOUT(GAUGEHDR, mouse_rect, 96, 56);
QEV_GAUGE_LAYOUT(GAUGEHDR, gauge_callback, 104, 60);
QEV_GAUGE_LAYOUT(GAUGEHDR, user_data, 112, 64);
QEV_GAUGE_LAYOUT(GAUGEHDR, parameters, 120, 68);
QEV_GAUGE_LAYOUT(GAUGEHDR, usage, 128, 72);
QEV_GAUGE_SIZE(GAUGEHDR, 136, 76);

QEV_GAUGE_LAYOUT(ELEMENT_HEADER, position, 8, 8);
QEV_GAUGE_LAYOUT(ELEMENT_HEADER, ofs, 24, 24);
QEV_GAUGE_LAYOUT(ELEMENT_HEADER, gauge_header, 32, 32);
QEV_GAUGE_LAYOUT(ELEMENT_HEADER, previous_element, 40, 36);
QEV_GAUGE_LAYOUT(ELEMENT_HEADER, next_element, 48, 40);
QEV_GAUGE_LAYOUT(ELEMENT_HEADER, flags, 56, 44);
QEV_GAUGE_SIZE(ELEMENT_HEADER, 64, 48);
QEV_GAUGE_LAYOUT(ELEMENT_STATIC_IMAGE, image_data, 64, 48);
QEV_GAUGE_SIZE(ELEMENT_STATIC_IMAGE, 80, 56);

QEV_GAUGE_LAYOUT(MOUSERECT, relative_box, 4, 4);
QEV_GAUGE_LAYOUT(MOUSERECT, cursor, 20, 20);
QEV_GAUGE_LAYOUT(MOUSERECT, event_id, 32, 32);
QEV_GAUGE_LAYOUT(MOUSERECT, mouse_function, 40, 36);
QEV_GAUGE_SIZE(MOUSERECT, 48, 40);

#undef QEV_GAUGE_LAYOUT
#undef QEV_GAUGE_SIZE
