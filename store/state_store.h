// The "storage" gauge: keeps the aircraft's state from one simulator run to
// the next. It waits until the panel has identified the aircraft, loads every
// saved file once, saves again every 64 seconds, when the host saves a flight
// and when the aircraft is unloaded, and reopens its SimConnect connection
// ("storage") when it falls silent.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bridge/aircraft_identity.h"
#include "bridge/gauge.h"
#include "bridge/named_variable.h"
#include "platform/os/work_queue.h"
#include "platform/simconnect/SimConnect.h"
#include "script/script_interpreter.h"
#include "store/persisted_names.h"
#include "store/radio_state.h"
#include "store/script_state_blob.h"
#include "store/state_formats.h"
#include "store/state_paths.h"
#include "store/unreadable_files.h"

class StateStore : public Gauge {
 public:
  static constexpr std::int32_t kStartCountdown = 25;

  // `receive` is the procedure the store hands SimConnect; it passes no
  // context, so the procedure finds the store through its owner. `saves`
  // runs the file writes; it outlives the store.
  StateStore(AircraftIdentity& identity, ScriptInterpreter& scripts, DispatchProc receive,
             qev::os::SerialWorkQueue& saves)
      : identity_(&identity), scripts_(&scripts), receive_(receive), saves_(&saves) {}

  // PRE_INSTALL: registers the store's named variables and opens and sets up
  // the connection. Every install starts afresh (countdown, load, paths), so
  // the next aircraft of one module lifetime gets its own load and files;
  // only the first install's load takes the helper service's flight.
  void install() override;
  // PRE_UPDATE: the countdown and one-time load, then the watchdog and the
  // radio sample.
  void update() override;
  // PRE_KILL: the last saves, written before it returns, then the
  // connection closes. The log's save asks the script for its state even
  // when it is stopped or its memory is full (SaveMoment::Unload).
  void kill() override;
  void reconnect();

  // What SimConnect delivers to the dispatch procedure; `size` is the
  // received record's size, beyond which nothing is read.
  void dispatch(const SIMCONNECT_RECV& message, DWORD size);

  // The state files. A file that was there at the load but could not be
  // read is not written again in this module lifetime.
  void buildPaths();
  void rotateBackups();
  void loadLog();
  void loadFlightCompanion();
  void loadGlobalSettings();
  void loadRadio();
  void saveLog(SaveMoment moment = SaveMoment::InFlight);
  void saveFlightCompanion(const std::string& hostPath);
  void saveGlobalSettings();
  void saveRadio();

  std::int32_t countdown() const { return countdown_; }
  bool loaded() const { return loaded_; }
  HANDLE connection() const { return connection_; }
  const std::string& flightPath() const { return flightPath_; }

 private:
  bool openConnection();
  void requestHelperServiceData();
  void showReconnectNotice();
  void registerPersistedNames();
  void loadOnce();
  void watchdog();
  void autosave(SaveMoment moment = SaveMoment::InFlight);
  bool logDisabled() const;
  // Says once in the module's life that a save of the log found entry 100
  // of the script's table not 1, and kept nothing.
  void tellLogNotKept(double flag);
  // Hands the write of `bytes` over the file at `path` to the save queue.
  void queueWrite(const std::filesystem::path& path, std::vector<std::uint8_t> bytes);

  void onEvent(const SIMCONNECT_RECV_EVENT& event);
  void onFlightSaved(const std::string& flightFile);
  void onAircraftLoaded(const std::string& aircraftFile);
  void onHelperServicePath(const std::string& flightFile);

  // Pointers, not references: every install starts from a fresh store.
  AircraftIdentity* identity_;
  ScriptInterpreter* scripts_;
  DispatchProc receive_;
  qev::os::SerialWorkQueue* saves_;
  bool installed_ = false;
  // Installs in this module lifetime, the current one included.
  std::int32_t installs_ = 0;
  // Kept, like the install count, from one install to the next.
  UnreadableFiles unreadable_;
  bool toldLogNotKept_ = false;
  HANDLE connection_ = nullptr;
  std::int32_t countdown_ = kStartCountdown;
  bool loaded_ = false;
  std::int64_t heartbeatStamp_ = 0;
  std::optional<std::int64_t> lastFrameTime_;
  std::int32_t heartbeatCount_ = 0;
  bool frameFlag_ = true;
  std::string flightPath_;

  NamedVariable maintLogDisabled_;
  NamedVariable version_;
  // Entry 0 the flight companion's variable, then this build's log in order.
  std::array<NamedVariable, 1 + kLogValueCount> persisted_{};
  std::array<NamedVariable, kGlobalSettingsCount> globalSettings_{};
  StatePaths paths_;
  RadioState radio_;
};
