// The "AVS" gauge's fixed data: the named variables it registers and the
// data definitions of its "AVarSetter" connection, each in the order the
// gauge sets them up.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/simconnect/SimConnect.h"

// A name's position here is its index in avs_var, so inserting or removing a name shifts every
// avs_var constant after it; the size is fixed at 76, and fewer initialisers would leave empty
// names at the tail.
inline constexpr std::array<std::string_view, 76> kAvsVariableNames = {
    "Turbocharger1",
    "Turbocharger2",
    "Turbocharger3",
    "Turbocharger4",
    "EngineFire_1",
    "TankLeftTip",
    "TankLeft",
    "TankLeftAux",
    "TankCenter1",
    "TankCenter2",
    "TankCenter3",
    "TankRightAux",
    "TankRight",
    "TankRightTip",
    "TankExternal1",
    "TankExternal2",
    "PayloadStation1",
    "PayloadStation2",
    "PayloadStation3",
    "PayloadStation4",
    "PayloadStation5",
    "PayloadStation6",
    "PayloadStation7",
    "PayloadStation8",
    "PayloadStation9",
    "PayloadStation10",
    "PayloadStation11",
    "PayloadStation12",
    "PayloadStation13",
    "PayloadStation14",
    "PayloadStation15",
    "PayloadStation16",
    "PayloadStation17",
    "PayloadStation18",
    "PayloadStation19",
    "PayloadStation20",
    "PayloadStation21",
    "PayloadStation22",
    "PayloadStation23",
    "PayloadStation24",
    "PayloadStation25",
    "PayloadStation26",
    "PayloadStation27",
    "PayloadStation28",
    "PayloadStation29",
    "PayloadStation30",
    "DragLeadFlapL",
    "DragLeadFlapR",
    "LandingFlapL",
    "LandingFlapR",
    "LandingGearL",
    "LandingGearR",
    "LandingGearC",
    "LandingGearLControl",
    "LandingGearRControl",
    "LandingGearCControl",
    "Eng1_TurbineCorrN1",
    "Eng2_TurbineCorrN1",
    "Eng3_TurbineCorrN1",
    "Eng4_TurbineCorrN1",
    "FSXBatterySwitch",
    "FSXBattery",
    "PlaneControlAltitude",
    "PlaneAltitude",
    "Com1FailFlag",
    "Com2FailFlag",
    "Nav1FailFlag",
    "Nav2FailFlag",
    "AdfFailFlag",
    "XpdrFailFlag",
    "Eng1_CowlFlaps",
    "Eng2_CowlFlaps",
    "Eng3_CowlFlaps",
    "Eng4_CowlFlaps",
    "GyroControl",
    "GyroHeadingSet",
};

// Where the frame step finds its variables in the list above; runs of
// consecutive names start at the first of them.
namespace avs_var {
// Turbocharger1 to Turbocharger4 take 0 to 3, so the engine fire name follows at 4.
inline constexpr std::size_t kTurbocharger1 = 0;
inline constexpr std::size_t kEngineFire = 4;
// The eleven tank names run 5 to 15, one per row of definition 3 in kAvsDatums, so the payload
// stations start at 5 + 11 = 16.
inline constexpr std::size_t kTankLeftTip = 5;  // eleven tanks
// Thirty stations, 16 to 45, as many as the 30 indexes of the payload weight row; the flaps follow
// at 16 + 30 = 46.
inline constexpr std::size_t kPayloadStation1 = 16;
// Left at 46, right at 47; the landing flaps pair the same way at 48 and 49.
inline constexpr std::size_t kDragLeadFlapL = 46;
inline constexpr std::size_t kLandingFlapL = 48;
inline constexpr std::size_t kLandingGearL = 50;         // L, R, C
// The three gear controls follow the three gear positions 50 to 52; 56 to 59 hold the four
// engines' N1 names.
inline constexpr std::size_t kLandingGearLControl = 53;  // L, R, C
inline constexpr std::size_t kBatterySwitch = 60;
inline constexpr std::size_t kBattery = 61;
inline constexpr std::size_t kPlaneControlAltitude = 62;
inline constexpr std::size_t kPlaneAltitude = 63;
// Six flags, 64 to 69, as many as the six fields of definition 24 (COMM :1 and :2, NAV :1 and :2,
// ADF, transponder); cowl flaps then start at 64 + 6 = 70.
inline constexpr std::size_t kCom1FailFlag = 64;  // Com1, Com2, Nav1, Nav2, Adf, Xpdr
// Four engines, 70 to 73, which leaves 74 and 75 for the gyro pair.
inline constexpr std::size_t kEng1CowlFlaps = 70;
inline constexpr std::size_t kGyroControl = 74;
inline constexpr std::size_t kGyroHeadingSet = 75;
}  // namespace avs_var

// Data definition ids of the "AVarSetter" connection.
namespace avs_def {
// The ids run from 0 without gaps, and the rows of kAvsDatums write them as plain numbers, so
// renumbering here means renumbering there.
inline constexpr DWORD kWastegate = 0;
inline constexpr DWORD kTurbochargerFailed = 1;
inline constexpr DWORD kEngineOnFire = 2;
inline constexpr DWORD kFuelTanks = 3;
inline constexpr DWORD kPayload = 4;
inline constexpr DWORD kLeadingEdgeFlaps = 5;
// Six definitions of one field each, 6 to 11, so pitch and bank come at 12.
inline constexpr DWORD kRotationVelocityX = 6;  // then Y, Z, and body velocity X, Y, Z
inline constexpr DWORD kPitchBank = 12;
inline constexpr DWORD kAltitude = 13;
inline constexpr DWORD kCarburettorTemperatures = 14;
inline constexpr DWORD kEngineControlSelect = 15;
inline constexpr DWORD kTrailingEdgeFlaps = 16;
// Right is 18 and centre 19, each a definition of its own, so brakes come at 20.
inline constexpr DWORD kGearLeft = 17;  // then right, centre
inline constexpr DWORD kBrakes = 20;
inline constexpr DWORD kMasterBattery = 21;
inline constexpr DWORD kBatteryVoltage = 22;
inline constexpr DWORD kTurbineN1 = 23;
inline constexpr DWORD kPartialPanel = 24;
inline constexpr DWORD kCowlFlaps = 25;
inline constexpr DWORD kGyroHeading = 26;
// One past the last id, 26: the number of definitions.
inline constexpr DWORD kCount = 27;
}  // namespace avs_def

// One simulation variable of a definition, or a run of indexed ones.
struct AvsDatum {
  // One of the avs_def ids; rows that share an id are the fields of one definition, in the order
  // the gauge sets them up.
  DWORD definition;
  // The SimConnect name; where indexes is 0 any suffix is already written ("ENG ON FIRE:1"), and
  // the wastegate row's 4 gives ":1" to ":4", four fields.
  std::string_view variable;
  // 0: the variable as written; n: the variable with ":1" to ":n".
  int indexes;
  std::string_view units;
  // kAvsInt for the Bool and Enum rows, kAvsFloat for every other row, "Mask" included.
  SIMCONNECT_DATATYPE type;
};

// The 32-bit host build writes body rotation velocities in its own units.
#if QEV_HOST_32BIT
inline constexpr std::string_view kRotationVelocityUnits = "Meters/second";
#else
// Both builds use the same names for definitions 6 to 8; only the units string differs.
inline constexpr std::string_view kRotationVelocityUnits = "radians per second";
#endif

// A 64-bit float field and a 32-bit integer field.
inline constexpr SIMCONNECT_DATATYPE kAvsFloat = SIMCONNECT_DATATYPE_FLOAT64;
inline constexpr SIMCONNECT_DATATYPE kAvsInt = SIMCONNECT_DATATYPE_INT32;

// Rows of one definition stay together and every id from 0 to 26 has at least one row. Definition
// 3 has eleven single rows, definition 4 one row of 30 indexes, and definition 24 two rows of two
// indexes plus two single rows: six fields.
inline constexpr std::array kAvsDatums = {
    AvsDatum{0, "RECIP ENG WASTEGATE POSITION", 4, "Percent", kAvsFloat},
    AvsDatum{1, "RECIP ENG TURBOCHARGER FAILED", 4, "Bool", kAvsInt},
    AvsDatum{2, "ENG ON FIRE:1", 0, "Bool", kAvsInt},
    AvsDatum{3, "FUEL TANK LEFT TIP QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK LEFT MAIN QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK LEFT AUX QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK CENTER QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK CENTER2 QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK CENTER3 QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK RIGHT AUX QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK RIGHT MAIN QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK RIGHT TIP QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK EXTERNAL1 QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{3, "FUEL TANK EXTERNAL2 QUANTITY", 0, "Gallons", kAvsFloat},
    AvsDatum{4, "PAYLOAD STATION WEIGHT", 30, "Pounds", kAvsFloat},
    AvsDatum{5, "LEADING EDGE FLAPS LEFT PERCENT", 0, "Percent", kAvsFloat},
    AvsDatum{5, "LEADING EDGE FLAPS RIGHT PERCENT", 0, "Percent", kAvsFloat},
    AvsDatum{6, "ROTATION VELOCITY BODY X", 0, kRotationVelocityUnits, kAvsFloat},
    AvsDatum{7, "ROTATION VELOCITY BODY Y", 0, kRotationVelocityUnits, kAvsFloat},
    AvsDatum{8, "ROTATION VELOCITY BODY Z", 0, kRotationVelocityUnits, kAvsFloat},
    AvsDatum{9, "VELOCITY BODY X", 0, "Meters/second", kAvsFloat},
    AvsDatum{10, "VELOCITY BODY Y", 0, "Meters/second", kAvsFloat},
    AvsDatum{11, "VELOCITY BODY Z", 0, "Meters/second", kAvsFloat},
    AvsDatum{12, "PLANE PITCH DEGREES", 0, "Radians", kAvsFloat},
    AvsDatum{12, "PLANE BANK DEGREES", 0, "Radians", kAvsFloat},
    AvsDatum{13, "PLANE ALTITUDE", 0, "Feet", kAvsFloat},
    AvsDatum{14, "RECIP CARBURETOR TEMPERATURE", 4, "Celsius", kAvsFloat},
    AvsDatum{15, "ENGINE CONTROL SELECT", 0, "Mask", kAvsFloat},
    AvsDatum{16, "TRAILING EDGE FLAPS LEFT PERCENT", 0, "Percent", kAvsFloat},
    AvsDatum{16, "TRAILING EDGE FLAPS RIGHT PERCENT", 0, "Percent", kAvsFloat},
    AvsDatum{17, "GEAR LEFT POSITION", 0, "Percent", kAvsFloat},
    AvsDatum{18, "GEAR RIGHT POSITION", 0, "Percent", kAvsFloat},
    AvsDatum{19, "GEAR CENTER POSITION", 0, "Percent", kAvsFloat},
    AvsDatum{20, "BRAKE LEFT POSITION", 0, "Percent", kAvsFloat},
    AvsDatum{20, "BRAKE RIGHT POSITION", 0, "Percent", kAvsFloat},
    AvsDatum{21, "ELECTRICAL MASTER BATTERY", 0, "Bool", kAvsInt},
    AvsDatum{22, "ELECTRICAL BATTERY VOLTAGE", 0, "Volts", kAvsFloat},
    AvsDatum{23, "TURB ENG CORRECTED N1", 4, "Percent", kAvsFloat},
    AvsDatum{24, "PARTIAL PANEL COMM", 2, "Enum", kAvsInt},
    AvsDatum{24, "PARTIAL PANEL NAV", 2, "Enum", kAvsInt},
    AvsDatum{24, "PARTIAL PANEL ADF:1", 0, "Enum", kAvsInt},
    AvsDatum{24, "PARTIAL PANEL TRANSPONDER:1", 0, "Enum", kAvsInt},
    AvsDatum{25, "RECIP ENG COWL FLAP POSITION", 4, "Percent", kAvsFloat},
    AvsDatum{26, "PLANE HEADING DEGREES GYRO", 0, "Degrees", kAvsFloat},
};
