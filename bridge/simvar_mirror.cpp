#include "bridge/simvar_mirror.h"

#include <cmath>
#include <string>

#include "bridge/truncate.h"

namespace {

using namespace avs_var;
using namespace avs_def;

static_assert(kAvsVariableNames[kEngineFire] == "EngineFire_1");
static_assert(kAvsVariableNames[kTankLeftTip + 10] == "TankExternal2");
static_assert(kAvsVariableNames[kPayloadStation1 + 29] == "PayloadStation30");
static_assert(kAvsVariableNames[kLandingGearLControl + 2] == "LandingGearCControl");
static_assert(kAvsVariableNames[kBattery] == "FSXBattery");
static_assert(kAvsVariableNames[kPlaneAltitude] == "PlaneAltitude");
static_assert(kAvsVariableNames[kCom1FailFlag + 5] == "XpdrFailFlag");
static_assert(kAvsVariableNames[kEng1CowlFlaps + 3] == "Eng4_CowlFlaps");
static_assert(kAvsVariableNames[kGyroHeadingSet] == "GyroHeadingSet");

constexpr std::size_t kFailFlagCount = 6;

void addDatum(HANDLE connection, DWORD definition, const std::string& variable,
              std::string_view units, SIMCONNECT_DATATYPE type) {
  SimConnect_AddToDataDefinition(connection, definition, variable.c_str(),
                                 std::string(units).c_str(), type, 0.0f, SIMCONNECT_UNUSED);
}

}  // namespace

SimVarMirror::SimVarMirror(const SimVarOverrides& overrides) : overrides_(overrides) {}

void SimVarMirror::install() {
  // A second install without a kill must not leave the old connection open,
  // and a new connection has sent nothing yet.
  kill();
  lastFire_ = false;
  lastBattery_ = false;
  lastFailures_ = {};

  HANDLE handle = nullptr;
  if (SUCCEEDED(SimConnect_Open(&handle, "AVarSetter", nullptr, 0, nullptr, 0))) {
    connection_ = handle;
    for (const AvsDatum& datum : kAvsDatums) {
      const std::string variable(datum.variable);
      if (datum.indexes == 0) {
        addDatum(connection_, datum.definition, variable, datum.units, datum.type);
        continue;
      }
      for (int index = 1; index <= datum.indexes; ++index)
        addDatum(connection_, datum.definition, variable + ":" + std::to_string(index), datum.units,
                 datum.type);
    }
  }
  for (std::size_t i = 0; i < variables_.size(); ++i)
    variables_[i].registerAs(std::string(kAvsVariableNames[i]), 0);
}

// A switch goes to the host as a 32-bit flag, only when it differs from the
// state last seen, which takes it before the send whatever the send's outcome.
void SimVarMirror::sendSwitchOnChange(DWORD definition, bool state, bool& last) {
  if (state == last) return;
  last = state;
  const std::int32_t flag = state ? 1 : 0;
  send(definition, &flag, sizeof flag);
}

void SimVarMirror::update() {
  sendVariables(kWastegate, kTurbocharger1, 4);

  sendSwitchOnChange(kEngineOnFire, value(kEngineFire) > 0.5, lastFire_);

  sendVariables(kFuelTanks, kTankLeftTip, 11);
  sendVariables(kPayload, kPayloadStation1, 30);
  sendVariables(kLeadingEdgeFlaps, kDragLeadFlapL, 2);

  for (std::size_t k = 0; k < overrides_.enabled.size(); ++k) {
    if (!overrides_.enabled[k]) continue;
    const double velocity = k < 3 ? overrides_.rotationVelocity[k] : overrides_.bodyVelocity[k - 3];
    send(kRotationVelocityX + static_cast<DWORD>(k), &velocity, sizeof velocity);
  }

  if (std::fabs(value(kPlaneControlAltitude)) > 0.5) sendVariables(kAltitude, kPlaneAltitude, 1);

  send(kCarburettorTemperatures, overrides_.carburettorTemperature.data(),
       sizeof overrides_.carburettorTemperature);
  sendVariables(kTrailingEdgeFlaps, kLandingFlapL, 2);

  // Left, right, centre: only a control value of exactly 1 hands the gear
  // position to the panel.
  for (std::size_t gear = 0; gear < 3; ++gear)
    if (value(kLandingGearLControl + gear) == 1.0)
      sendVariables(kGearLeft + static_cast<DWORD>(gear), kLandingGearL + gear, 1);

  sendSwitchOnChange(kMasterBattery, value(kBatterySwitch) > 0.5, lastBattery_);

  sendVariables(kBatteryVoltage, kBattery, 1);
  sendVariables(kCowlFlaps, kEng1CowlFlaps, 4);

  // Compared as floats, so a NaN flag differs every frame and is sent again.
  std::array<double, kFailFlagCount> failures;
  for (std::size_t i = 0; i < kFailFlagCount; ++i) failures[i] = value(kCom1FailFlag + i);
  if (failures != lastFailures_) {
    lastFailures_ = failures;
    std::array<std::int32_t, kFailFlagCount> flags;
    for (std::size_t i = 0; i < kFailFlagCount; ++i) flags[i] = truncateToInt32(failures[i]);
    send(kPartialPanel, flags.data(), sizeof flags);
  }

  if (std::fabs(value(kGyroControl)) > 0.5) sendVariables(kGyroHeading, kGyroHeadingSet, 1);
}

void SimVarMirror::kill() {
  if (connection_ == nullptr) return;
  SimConnect_Close(connection_);
  connection_ = nullptr;
}

void SimVarMirror::sendVariables(DWORD definition, std::size_t first, std::size_t count) {
  std::array<double, 30> values;
  for (std::size_t i = 0; i < count; ++i) values[i] = value(first + i);
  send(definition, values.data(), count * sizeof(double));
}

// Without a connection the frame step still reads and remembers, but sends nothing.
void SimVarMirror::send(DWORD definition, const void* data, std::size_t size) {
  if (connection_ == nullptr) return;
  SimConnect_SetDataOnSimObject(connection_, definition, SIMCONNECT_OBJECT_ID_USER,
                                SIMCONNECT_DATA_SET_FLAG_DEFAULT, 0, static_cast<DWORD>(size),
                                const_cast<void*>(data));
}
