#include "store/state_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "bridge/livery_model_ini.h"
#include "bridge/panels.h"
#include "bridge/received_records.h"
#include "platform/os/os.h"
#include "store/flight_file_names.h"

namespace {

constexpr char kClientName[] = "storage";
constexpr char kHelperServiceArea[] = "Qev.HelperService";
constexpr DWORD kHelperServiceBlockSize = SIMCONNECT_MAX_PATH;
// The host's file names fill at most this much of their 260-byte field.
constexpr std::size_t kMaxFileNameLength = SIMCONNECT_MAX_PATH - 1;

// Ids on the "storage" connection.
constexpr SIMCONNECT_CLIENT_EVENT_ID kSimStartEvent = 0;
constexpr SIMCONNECT_CLIENT_EVENT_ID kFlightSavedEvent = 1;
constexpr SIMCONNECT_DATA_REQUEST_ID kAircraftLoadedRequest = 2;
constexpr SIMCONNECT_CLIENT_EVENT_ID kFrameEvent = 3;
constexpr SIMCONNECT_CLIENT_EVENT_ID kFourSecondEvent = 4;
constexpr SIMCONNECT_CLIENT_EVENT_ID kNoticeEvent = 5;
constexpr SIMCONNECT_CLIENT_DATA_ID kHelperServiceData = 0;
constexpr SIMCONNECT_CLIENT_DATA_DEFINITION_ID kHelperServiceDefinition = 0;
constexpr SIMCONNECT_DATA_REQUEST_ID kHelperServiceRequest = 0;

// The countdown's last steps count only frames on which the aircraft is known.
constexpr std::int32_t kIdentifiedFrames = 5;
// A frame gap longer than this (a pause, a loading screen) is a sign of life.
constexpr std::int64_t kFrameGapSeconds = 3;
// Longer than this without a "4sec" event, the connection is taken as lost.
constexpr std::int64_t kSilenceSeconds = 25;
// "4sec" events between two autosaves, less one: every 64 seconds.
constexpr std::int32_t kHeartbeatsPerAutosave = 15;
constexpr double kLogDisabledAbove = 0.1;

constexpr char kReconnectNotice[] =
    "Microsoft Flight Simulator X SimConnect Error has been detected, restarting connection";

// Seconds from `earlier` to `later`, saturated rather than overflowing when
// the clock jumps by more than the range.
std::int64_t secondsBetween(std::int64_t earlier, std::int64_t later) {
  std::int64_t difference = 0;
  if (__builtin_sub_overflow(later, earlier, &difference)) {
    return later > earlier ? INT64_MAX : INT64_MIN;
  }
  return difference;
}

// A flight file name in a received record, cut like every host file name,
// so a saved flight and the same flight reported by the helper service give
// one companion name.
std::string hostFileName(const SIMCONNECT_RECV& record, DWORD size, const char* field,
                         std::size_t fieldSize) {
  std::string name = receivedText(record, size, field, fieldSize);
  if (name.size() > kMaxFileNameLength) name.resize(kMaxFileNameLength);
  return name;
}

}  // namespace

void StateStore::install() {
  if (connection_) SimConnect_Close(connection_);
  // The helper service's flight is the one the module's first aircraft was
  // loaded into; an aircraft loaded in its place later does not take that
  // flight's companion.
  const std::int32_t installs = installs_ + 1;
  UnreadableFiles unreadable = std::move(unreadable_);
  const bool toldLogNotKept = toldLogNotKept_;
  *this = StateStore(*identity_, *scripts_, receive_, *saves_);
  installs_ = installs;
  unreadable_ = std::move(unreadable);
  toldLogNotKept_ = toldLogNotKept;
  installed_ = true;
  heartbeatStamp_ = qev::os::clockSeconds();
  maintLogDisabled_.registerAs("MaintLogDisabled", 0);
  version_.registerAs("Version", 0);

  const bool open = openConnection();
  if (open) {
    SimConnect_SubscribeToSystemEvent(connection_, kSimStartEvent, "SimStart");
    SimConnect_SubscribeToSystemEvent(connection_, kFlightSavedEvent, "FlightSaved");
    SimConnect_SubscribeToSystemEvent(connection_, kFrameEvent, "Frame");
    SimConnect_SubscribeToSystemEvent(connection_, kFourSecondEvent, "4sec");
    SimConnect_RequestSystemState(connection_, kAircraftLoadedRequest, "AircraftLoaded");
  }
  // Registered with or without a connection, so the log and the global
  // settings still load and save when SimConnect is not there.
  registerPersistedNames();
  if (!open) return;
  SimConnect_CallDispatch(connection_, receive_, nullptr);
  requestHelperServiceData();
  radio_.install(connection_);
}

bool StateStore::openConnection() {
  if (FAILED(SimConnect_Open(&connection_, kClientName, nullptr, 0, nullptr, 0))) {
    connection_ = nullptr;
  }
  return connection_ != nullptr;
}

void StateStore::requestHelperServiceData() {
  SimConnect_MapClientDataNameToID(connection_, kHelperServiceArea, kHelperServiceData);
  SimConnect_AddToClientDataDefinition(connection_, kHelperServiceDefinition, 0,
                                       kHelperServiceBlockSize, 0.0f, SIMCONNECT_UNUSED);
  SimConnect_RequestClientData(connection_, kHelperServiceData, kHelperServiceRequest,
                               kHelperServiceDefinition, SIMCONNECT_CLIENT_DATA_PERIOD_ONCE, 0, 0,
                               0, 0);
}

void StateStore::registerPersistedNames() {
  persisted_[kCompanionVariable].registerAs(kPersistedVariableNames[kCompanionVariable], 0);
  for (std::size_t position = 1; position <= kLogValueCount; ++position) {
    persisted_[position].registerAs(logVariableName(position), 0);
  }
  for (std::size_t i = 0; i < globalSettings_.size(); ++i) {
    globalSettings_[i].registerAs(kGlobalSettingNames[i], 0);
  }
}

void StateStore::update() {
  if (!installed_) return;
  if (loaded_) {
    watchdog();
    radio_.sample();
    return;
  }
  if (countdown_ == 0) {
    if (identity_->refresh()) loadOnce();
  } else if (countdown_ > kIdentifiedFrames) {
    --countdown_;
  } else if (identity_->refresh()) {
    --countdown_;
  }
}

// The files are read on the frame, then the backups are queued: they still
// hold the log as the previous run left it, since every save of this run
// is queued behind them. The script hears its log state before its flight's.
void StateStore::loadOnce() {
  buildPaths();
  loadLog();
  if (installs_ == 1) loadFlightCompanion();
  loadRadio();
  loadGlobalSettings();
  rotateBackups();
  loaded_ = true;
}

void StateStore::watchdog() {
  const std::int64_t now = qev::os::clockSeconds();
  if (!lastFrameTime_) lastFrameTime_ = now;
  if (secondsBetween(*lastFrameTime_, now) > kFrameGapSeconds) heartbeatStamp_ = now;
  lastFrameTime_ = now;
  if (secondsBetween(heartbeatStamp_, now) > kSilenceSeconds) {
    reconnect();
    lastFrameTime_ = qev::os::clockSeconds();
    showReconnectNotice();
  }
}

void StateStore::reconnect() {
  if (connection_) {
    SimConnect_Close(connection_);
    connection_ = nullptr;
  }
  heartbeatStamp_ = qev::os::clockSeconds();
  if (!openConnection()) return;
  SimConnect_SubscribeToSystemEvent(connection_, kSimStartEvent, "SimStart");
  SimConnect_SubscribeToSystemEvent(connection_, kFlightSavedEvent, "FlightSaved");
  SimConnect_SubscribeToSystemEvent(connection_, kFourSecondEvent, "4sec");
  SimConnect_CallDispatch(connection_, receive_, nullptr);
  requestHelperServiceData();
}

void StateStore::showReconnectNotice() {
  char text[sizeof kReconnectNotice];
  std::copy_n(kReconnectNotice, sizeof text, text);
  SimConnect_Text(connection_, SIMCONNECT_TEXT_TYPE_PRINT_YELLOW, 5.0f, kNoticeEvent, sizeof text,
                  text);
}

void StateStore::kill() {
  autosave(SaveMoment::Unload);
  if (loaded_) saveGlobalSettings();
  // The aircraft (or the module) goes away after this: its files are down
  // before the host goes on.
  saves_->waitUntilIdle();
  if (connection_) {
    SimConnect_Close(connection_);
    connection_ = nullptr;
  }
  installed_ = false;
}

void StateStore::autosave(SaveMoment moment) {
  if (!logDisabled()) saveLog(moment);
  saveRadio();
}

// Not a number counts as not disabled.
bool StateStore::logDisabled() const { return maintLogDisabled_.get() > kLogDisabledAbove; }

void StateStore::dispatch(const SIMCONNECT_RECV& message, DWORD size) {
  if (size < sizeof(SIMCONNECT_RECV)) return;
  switch (message.dwID) {
    case SIMCONNECT_RECV_ID_EVENT:
    case SIMCONNECT_RECV_ID_EVENT_FRAME:
      if (size >= sizeof(SIMCONNECT_RECV_EVENT)) {
        onEvent(static_cast<const SIMCONNECT_RECV_EVENT&>(message));
      }
      break;
    case SIMCONNECT_RECV_ID_EVENT_FILENAME: {
      const auto& event = static_cast<const SIMCONNECT_RECV_EVENT_FILENAME&>(message);
      if (!reaches(message, size, event.uEventID) || event.uEventID != kFlightSavedEvent) break;
      onFlightSaved(hostFileName(message, size, event.szFileName, sizeof event.szFileName));
      break;
    }
    case SIMCONNECT_RECV_ID_SYSTEM_STATE: {
      const auto& state = static_cast<const SIMCONNECT_RECV_SYSTEM_STATE&>(message);
      if (!reaches(message, size, state.dwRequestID) ||
          state.dwRequestID != kAircraftLoadedRequest) {
        break;
      }
      onAircraftLoaded(receivedText(message, size, state.szString, sizeof state.szString));
      break;
    }
    case SIMCONNECT_RECV_ID_CLIENT_DATA: {
      const auto& data = static_cast<const SIMCONNECT_RECV_CLIENT_DATA&>(message);
      // A record that stops before its block is no answer.
      if (!reaches(message, size, data.dwData) || data.dwRequestID != kHelperServiceRequest) break;
      const auto* block = reinterpret_cast<const char*>(&data.dwData);
      onHelperServicePath(hostFileName(message, size, block, kHelperServiceBlockSize));
      break;
    }
    default: break;
  }
}

void StateStore::onEvent(const SIMCONNECT_RECV_EVENT& event) {
  if (event.uEventID == kFrameEvent) {
    // Only the first two frame events matter: the subscription ends at the second.
    if (frameFlag_) {
      frameFlag_ = false;
    } else {
      SimConnect_UnsubscribeFromSystemEvent(connection_, kFrameEvent);
    }
  } else if (event.uEventID == kFourSecondEvent) {
    heartbeatStamp_ = qev::os::clockSeconds();
    if (heartbeatCount_ == kHeartbeatsPerAutosave) {
      autosave();
      heartbeatCount_ = 0;
    } else {
      ++heartbeatCount_;
    }
  }
}

void StateStore::onFlightSaved(const std::string& flightFile) {
  const std::string companion = companionName(flightFile);
  if (loaded_ && !companion.empty()) saveFlightCompanion(companion);
  autosave();
}

void StateStore::onAircraftLoaded(const std::string& aircraftFile) {
  const auto folder = hostFolder(aircraftFile);
  if (!folder) return;
  PCSTRINGZ title = nullptr;
  hostPanels().execute_calculator_code("(A:TITLE, String)", nullptr, nullptr, &title);
  LiveryModelIni::loadForTitle(*folder, title ? title : "");
}

// The companion is named by the same rule as when the flight was saved, so
// the load finds what the save wrote. The host's automatic flight has none
// of the user's.
void StateStore::onHelperServicePath(const std::string& flightFile) {
  flightPath_ = isAutomaticFlight(flightFile) ? std::string() : companionName(flightFile);
}
