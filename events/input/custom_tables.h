// The custom controls: axes, keys and joystick buttons that the pilot binds
// to cockpit controls the host has no event for. Two fixed tables name them
// and give each its client event id; every handler object owns a copy of
// each, into which the control configuration file writes the bindings.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "events/input/event_ids.h"

namespace events {

struct AxisRow {
  std::string_view name;
  EventId eventId;
};

struct ShortcutRow {
  std::string_view name;
  EventId downEventId;
  EventId upEventId;  // kNoSecondEvent for a row without one
};

// Rows in search order: the first row that matches wins. Names compare as
// bytes, with regard to case.
inline constexpr std::array<AxisRow, 19> kAxisRows{{
    {"Elevator_Trim", 138},
    {"Aileron_Trim", 139},
    {"Rudder_Trim", 140},
    {"Radiator_Flap", 141},
    {"Landing_Light_Beam", 142},
    {"Oxygen_Altitude_Valve", 143},
    {"Cockpit_Ventilation", 144},
    {"Cockpit_Heat", 145},
    {"Gear_Lever", 146},
    {"Flaps_Lever", 147},
    {"Carb_Air_Lever", 148},
    {"Carb_Heat_Lever", 149},
    {"Gunsight_Tgt_Distance", 150},
    {"Gunsight_Tgt_Wingspan", 151},
    {"AP_Roll", 152},
    {"AP_Pitch", 153},
    {"EGT_Ref_Bug", 154},
    {"Defroster", 155},
    {"Nav_Instr_Light_Knob", 156},
}};

inline constexpr std::array<ShortcutRow, 161> kShortcutRows{{
    {"Magneto1", 171, kNoSecondEvent},
    {"Magneto2", 172, kNoSecondEvent},
    {"Engine_Starter", 173, 174},
    {"Primer", 175, kNoSecondEvent},
    {"Primer_Switch", 176, 177},
    {"Fuel_Cock_L", 178, kNoSecondEvent},
    {"Fuel_Cock_R", 179, kNoSecondEvent},
    {"Boost_Cutout_Control", 180, kNoSecondEvent},
    {"Gear_Horn_Silencer", 181, kNoSecondEvent},
    {"Reflector_Gunsight", 182, kNoSecondEvent},
    {"Gunsight_Dimmer", 183, kNoSecondEvent},
    {"Sunglass", 184, kNoSecondEvent},
    {"Top_Tank", 185, 186},
    {"Bott_Tank", 187, 188},
    {"Slow_Running_Cutout", 189, 190},
    {"Cartridge_Reload", 191, kNoSecondEvent},
    {"Starting_Magneto", 192, kNoSecondEvent},
    {"Ventral_Recog_Light", 193, kNoSecondEvent},
    {"Dorsal_Recog_Light", 194, kNoSecondEvent},
    {"Morsing_Key", 195, 196},
    {"Landing_Light_Switch", 197, kNoSecondEvent},
    {"Landing_Lamps_Left", 198, kNoSecondEvent},
    {"Landing_Lamps_Right", 199, kNoSecondEvent},
    {"Clock_Start_Knob", 200, kNoSecondEvent},
    {"Clock_Wait_Knob", 201, kNoSecondEvent},
    {"Landing_Gear_Manual_Pump_Lever", 202, kNoSecondEvent},
    {"Window_Defroster", 203, kNoSecondEvent},
    {"Cockpit_Ventilation", 204, kNoSecondEvent},
    {"Hydraulic_Pump_Switch", 205, 206},
    {"Magneto_Inc.", 207, kNoSecondEvent},
    {"Magneto_Dec.", 208, kNoSecondEvent},
    {"Trim_Left", 209, 210},
    {"Trim_Right", 211, 212},
    {"Starter_Energize", 213, 214},
    {"Starter_Engage", 215, 216},
    {"Fuel_Selector_Left", 217, kNoSecondEvent},
    {"Fuel_Selector_Right", 218, kNoSecondEvent},
    {"Propeller_Auto", 219, kNoSecondEvent},
    {"Propeller_Manual_Inc.", 220, 221},
    {"Propeller_Manual_Dec.", 222, 223},
    {"Propeller_Safety_Switch", 224, kNoSecondEvent},
    {"Oil_Dilution", 225, kNoSecondEvent},
    {"Hydraulic_Hand_Pump", 226, 227},
    {"Emergency_Hand_Pump", 228, kNoSecondEvent},
    {"Manual_Fuel_Pump", 229, 230},
    {"Gear_Down", 231, kNoSecondEvent},
    {"Gear_Neutral", 232, kNoSecondEvent},
    {"Gear_Up", 233, kNoSecondEvent},
    {"Flaps_Up", 234, kNoSecondEvent},
    {"Flaps_Neutral", 235, kNoSecondEvent},
    {"Flaps_Down", 236, kNoSecondEvent},
    {"Carb_Heat", 237, kNoSecondEvent},
    {"Headphones", 238, kNoSecondEvent},
    {"Oxygen_Mask", 239, kNoSecondEvent},
    {"Carb_Air", 240, kNoSecondEvent},
    {"K-14_Gunsight_Mode", 241, kNoSecondEvent},
    {"K-14_Gunsight_Gyro", 242, kNoSecondEvent},
    {"K-14_Gunsight_Power", 243, kNoSecondEvent},
    {"K-14_Gunsight_Dimmer", 244, kNoSecondEvent},
    {"Oil_Cooler_Auto", 247, kNoSecondEvent},
    {"Oil_Cooler_Open", 248, 249},
    {"Oil_Cooler_Close", 250, 251},
    {"Radiator_Auto", 252, kNoSecondEvent},
    {"Radiator_Open", 253, 254},
    {"Radiator_Close", 255, 256},
    {"APS-13_Power", 257, kNoSecondEvent},
    {"APS-13_Test", 258, 259},
    {"Radio_Channel_Off", 260, kNoSecondEvent},
    {"Radio_Channel_A", 261, kNoSecondEvent},
    {"Radio_Channel_B", 262, kNoSecondEvent},
    {"Radio_Channel_C", 263, kNoSecondEvent},
    {"Radio_Channel_D", 264, kNoSecondEvent},
    {"Emergency_Gear_Lever", 265, kNoSecondEvent},
    {"Supercharger_Switch", 266, kNoSecondEvent},
    {"Fuel_Cut-Off", 245, kNoSecondEvent},
    {"K-14_Gunsight_Mask", 267, kNoSecondEvent},
    {"Bombs_Release", 268, kNoSecondEvent},
    {"Bombs_Selector", 269, kNoSecondEvent},
    {"Left_Pod_Arm", 270, kNoSecondEvent},
    {"Right_Pod_Arm", 271, kNoSecondEvent},
    {"Fluorescent_light", 272, kNoSecondEvent},
    {"Light_Nav", 273, kNoSecondEvent},
    {"Light_Strobe", 274, kNoSecondEvent},
    {"Light_Cockpit", 275, kNoSecondEvent},
    {"White_Cockpit_Light", 276, kNoSecondEvent},
    {"Red_Cockpit_Light", 277, kNoSecondEvent},
    {"Smoke_Switch", 278, kNoSecondEvent},
    {"AP_ROLL", 279, kNoSecondEvent},
    {"AP_HDG", 280, kNoSecondEvent},
    {"AP_ALT", 281, 283},
    {"AP_PITCH", 284, kNoSecondEvent},
    {"AP_Roll_Left", 285, kNoSecondEvent},
    {"AP_Roll_Right", 286, kNoSecondEvent},
    {"AP_Roll_Center", 287, kNoSecondEvent},
    {"AP_Pitch_Up", 288, kNoSecondEvent},
    {"AP_Pitch_Down", 289, kNoSecondEvent},
    {"COMM_Power", 315, kNoSecondEvent},
    {"COMM_Sby", 316, 317},
    {"COMM_Chan", 318, 319},
    {"COMM_Outer_Knob_Left", 320, kNoSecondEvent},
    {"COMM_Outer_Knob_Right", 321, kNoSecondEvent},
    {"COMM_Inner_Knob_Left", 322, kNoSecondEvent},
    {"COMM_Inner_Knob_Right", 323, kNoSecondEvent},
    {"COMM_Inner_Knob_Button", 324, kNoSecondEvent},
    {"NAV_Power", 325, kNoSecondEvent},
    {"NAV_Sby", 326, 327},
    {"NAV_Chan", 328, 329},
    {"NAV_Outer_Knob_Left", 330, kNoSecondEvent},
    {"NAV_Outer_Knob_Right", 331, kNoSecondEvent},
    {"NAV_Inner_Knob_Left", 332, kNoSecondEvent},
    {"NAV_Inner_Knob_Right", 333, kNoSecondEvent},
    {"ADF_Power", 334, kNoSecondEvent},
    {"ADF_Sby", 335, 336},
    {"ADF_Chan", 337, 338},
    {"ADF_Outer_Knob_Left", 339, kNoSecondEvent},
    {"ADF_Outer_Knob_Right", 340, kNoSecondEvent},
    {"ADF_Inner_Knob_Left", 341, kNoSecondEvent},
    {"ADF_Inner_Knob_Right", 342, kNoSecondEvent},
    {"ADF_Inner_Knob_Button", 343, kNoSecondEvent},
    {"XPDR_Power", 344, kNoSecondEvent},
    {"XPDR_Idt", 345, 346},
    {"XPDR_Outer_Knob_Left", 347, kNoSecondEvent},
    {"XPDR_Outer_Knob_Right", 348, kNoSecondEvent},
    {"XPDR_Inner_Knob_Left", 349, kNoSecondEvent},
    {"XPDR_Inner_Knob_Right", 350, kNoSecondEvent},
    {"XPDR_Inner_Knob_Button", 351, 352},
    {"GPS_Power", 353, kNoSecondEvent},
    {"HSI_Needle_Selector", 354, kNoSecondEvent},
    {"HSI_Slave_Mode", 355, kNoSecondEvent},
    {"HSI_rotate_CW", 356, 357},
    {"HSI_rotate_CCW", 358, 359},
    {"Yoke_AP_Disconnect", 360, 361},
    {"Yoke_AP_Mode", 312, 313},
    {"Yoke_AP_Alt", 282, 283},
    {"Yoke_Trim_Up", 362, 363},
    {"Yoke_Trim_Down", 364, 365},
    {"Trim_Up", 362, 363},
    {"Trim_Down", 364, 365},
    {"AP_ON", 290, 291},
    {"AP_NAV", 292, kNoSecondEvent},
    {"AP_APR", 293, kNoSecondEvent},
    {"AP_REV", 294, kNoSecondEvent},
    {"AP_UP", 295, 296},
    {"AP_DOWN", 297, 298},
    {"AP_ARM", 299, kNoSecondEvent},
    {"AP_BARO", 300, 307},
    {"AP_LEFT", 301, 302},
    {"AP_RIGHT", 303, 304},
    {"AP_Control_Wheel_Switch", 305, 306},
    {"AP_Inner_Knob_Left", 308, kNoSecondEvent},
    {"AP_Inner_Knob_Right", 309, kNoSecondEvent},
    {"AP_Outer_Knob_Left", 310, kNoSecondEvent},
    {"AP_Outer_Knob_Right", 311, kNoSecondEvent},
    {"Battery_ON", 366, kNoSecondEvent},
    {"Battery_OFF", 367, kNoSecondEvent},
    {"Generator_ON", 368, kNoSecondEvent},
    {"Generator_OFF", 369, kNoSecondEvent},
    {"Autopilot_Master", 314, kNoSecondEvent},
    {"Nav_Instr_Light_Knob_Inc.", 370, kNoSecondEvent},
    {"Nav_Instr_Light_Knob_Dec.", 371, kNoSecondEvent},
    {"Disable_Shortcuts", 246, kNoSecondEvent},
}};

// The client id of a custom axis or of a custom key's press, by row name; a
// name no row holds does not compile.
consteval EventId customAxis(std::string_view name) {
  for (const auto& row : kAxisRows) {
    if (row.name == name) return row.eventId;
  }
  throw "not a custom axis";
}
consteval EventId customKey(std::string_view name) {
  for (const auto& row : kShortcutRows) {
    if (row.name == name) return row.downEventId;
  }
  throw "not a custom key";
}
consteval EventId customKeyRelease(std::string_view name) {
  for (const auto& row : kShortcutRows) {
    if (row.name == name) return row.upEventId;
  }
  throw "not a custom key";
}

// One custom axis as configured.
struct AxisEntry {
  std::string name;
  std::string input;  // the input definition bound to it; empty when not configured
  bool inverted = false;
  std::int32_t eventId = 0;
};

// One custom key or joystick button as configured.
struct ShortcutEntry {
  ShortcutEntry(std::string_view rowName, std::int32_t down, std::int32_t up)
      : name(rowName), downEventId(down), upEventId(up) {}

  std::string name;
  std::string key;  // the input definition bound to it; empty when not configured
  std::int32_t downEventId = 0;
  std::int32_t upEventId = 0;
  bool joystick = false;  // the key names a joystick input
  bool toggled = false;   // alternates on each press of a joystick row
};

using AxisTable = std::vector<AxisEntry>;

struct ShortcutTable {
  std::vector<ShortcutEntry> rows;
  // The host is a Prepar3D of major version 3 or later; tested when built.
  bool newerHost = false;
};

// A finder that finds no row throws this.
struct RowNotFound {
  int code = -1;
};

void buildAxisTable(AxisTable& table);
void buildShortcutTable(ShortcutTable& table);

AxisEntry& findAxisEntryById(AxisTable& table, std::int32_t id);
AxisEntry& findAxisEntryByName(AxisTable& table, std::string_view name);
ShortcutEntry& findShortcutEntryByName(ShortcutTable& table, std::string_view name);

void clearAxisAssignments(AxisTable& table);
void clearShortcutAssignments(ShortcutTable& table);

// Whether the host is a Prepar3D of major version 3 or later (not Flight
// Simulator X, nor an older Prepar3D). Every failure to tell gives false.
bool isNewerHost();

}  // namespace events
