/*
 * Each frame decides the script's flight-model mode and acts on it: copying its rates, velocities
 * and override flags into the shared overrides, and freezing or releasing the aircraft in the host
 * through SimConnect events only when the frozen state differs from what the mode needs.
 */
#include "script/flight_model_mode.h"

#include "script/lua_connection_ids.h"

namespace {

constexpr int kModeEntry = 199;
// Rotation rates are entries 100 to 102, body velocities 103 to 105, and the override flags start
// at 106, one per element of enabled.
constexpr int kFirstRotationEntry = 100;
constexpr int kFirstVelocityEntry = 103;
constexpr int kFirstFlagEntry = 106;

}  // namespace

void CustomFlightModel::registerVariables() {
  mode_.registerAs("CustomFMEnabledByLua", 0);
  paused_.registerAs("Paused", 0);
  latLonFrozen_.lookup("IS LATITUDE LONGITUDE FREEZE ON", "bool", 0);
}

// Comparisons are exact; a NaN equals nothing, so it never selects a mode
// but does count as a set flag and as a freeze that is on.
void CustomFlightModel::apply(const ScriptValues& outputs, HANDLE connection) {
  // A Paused value other than 0 or 1 leaves the mode as it was last set.
  if (paused_.get() == 0) mode_.set(outputs[kModeEntry]);
  if (paused_.get() == 1) mode_.set(0);

  if (mode_.get() == 1) takeOverrides(outputs);
  if (mode_.get() == 2) {
    // Sent only while not yet frozen, so the freeze is not sent again every frame.
    if (latLonFrozen_.get() == 0) sendFreeze(connection, 1);
    takeOverrides(outputs);
  }
  if (mode_.get() == 0) {
    if (latLonFrozen_.get() != 0) sendFreeze(connection, 0);
    // Only the flags are cleared; the rate and velocity values stay. A mode other than 0, 1 or 2
    // leaves both the overrides and the freeze as they were.
    overrides_.enabled.fill(false);
  }
}

void CustomFlightModel::takeOverrides(const ScriptValues& outputs) {
  for (std::size_t k = 0; k < overrides_.enabled.size(); ++k)
    overrides_.enabled[k] = outputs[kFirstFlagEntry + k] != 0;
  for (std::size_t k = 0; k < 3; ++k) {
    // For example, a script rate of 0.5 becomes 1.64.
    overrides_.rotationVelocity[k] = outputs[kFirstRotationEntry + k] * kRotationFactor;
    overrides_.bodyVelocity[k] = outputs[kFirstVelocityEntry + k];
  }
}

void CustomFlightModel::sendFreeze(HANDLE connection, DWORD data) const {
  // With no client, nothing is sent, and the next frame tries again because the freeze still reads
  // as off.
  if (connection == nullptr) return;
  SimConnect_TransmitClientEvent(connection, SIMCONNECT_OBJECT_ID_USER,
                                 kFreezeLatitudeLongitudeEvent, data, kFreezeGroup,
                                 SIMCONNECT_EVENT_FLAG_DEFAULT);
  SimConnect_TransmitClientEvent(connection, SIMCONNECT_OBJECT_ID_USER, kFreezeAltitudeEvent, data,
                                 kFreezeGroup, SIMCONNECT_EVENT_FLAG_DEFAULT);
#if QEV_HOST_32BIT
  // Only the 32-bit build maps this event, so only that build sends it.
  SimConnect_TransmitClientEvent(connection, SIMCONNECT_OBJECT_ID_USER, kFreezeAttitudeEvent, data,
                                 kFreezeGroup, SIMCONNECT_EVENT_FLAG_DEFAULT);
#endif
}
