// Gauge SDK records as the host sees them: the module's linkage record, its
// import table, the gauge headers with their element and mouse-rectangle
// lists, the panel function table and the service codes.
#pragma once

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

struct GAUGEHDR;
using PGAUGEHDR = GAUGEHDR*;
struct ELEMENT_HEADER;
using PELEMENT_HEADER = ELEMENT_HEADER*;
struct MOUSERECT;
using PMOUSERECT = MOUSERECT*;

using GAUGE_CALLBACK = void (*)(PGAUGEHDR gauge, SINT32 service_id, std::uintptr_t extra_data);
using QUERY_ROUTINE = void (*)(void);
using INSTALL_ROUTINE = void (*)(PGAUGEHDR gauge, void* resource_file_handle);
using INITIALIZE_ROUTINE = void (*)(PGAUGEHDR gauge);
using UPDATE_ROUTINE = void (*)(PGAUGEHDR gauge);
using GENERATE_ROUTINE = void (*)(PGAUGEHDR gauge);
using DRAW_ROUTINE = void (*)(PGAUGEHDR gauge);
using KILL_ROUTINE = void (*)(PGAUGEHDR gauge);
using MODULE_ROUTINE = void (*)(void);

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

using MOUSE_FUNCTION = bool (*)(PIXPOINT relative_point, UINT32 mouse_flags);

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
  ID (*register_named_variable)(PCSTRINGZ name);
  FLOAT64 (*get_named_variable_value)(ID id);
  void (*set_named_variable_value)(ID id, FLOAT64 value);
  void (*trigger_key_event)(ID event_id, UINT32 value);
  bool (*execute_calculator_code)(PCSTRINGZ code, FLOAT64* fvalue, SINT32* ivalue,
                                  PCSTRINGZ* svalue);
  ENUM (*get_units_enum)(PCSTRINGZ unitname);
  ENUM (*get_aircraft_var_enum)(PCSTRINGZ simvar);
  FLOAT64 (*aircraft_varget)(ENUM simvar, ENUM units, SINT32 index);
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
