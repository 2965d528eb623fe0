#include "script/lua_gauge.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/os/os.h"
#include "script/addon_detection.h"
#include "script/compiled_script.h"
#include "script/lua_connection_ids.h"
#include "script/script_files.h"
#include "script/script_host.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"

namespace {

// Registered for the panel's gauges; this gauge never reads or writes them.
constexpr std::array kPanelOnlyNames = {
    "Throttle4Position", "VeryImportantNeedlePosition",
    "Eng1_OilGPH",       "CustomFMEnabled",
    "PlanePitchFSX",     "PlaneBankFSX",
    "PlaneHeadingFSX",   "PlanePitchOstrane",
    "PlaneBankOstrane",  "PlaneHeadingOstrane",
};

std::string moduleFolderOf([[maybe_unused]] const AircraftIdentity& identity) {
#if QEV_HOST_32BIT
  return {};
#else
  return identity.moduleFolder().string();
#endif
}

void showCantLoadFile() { qev::os::messageBox("Can't load file", ""); }

std::unique_ptr<LuaGauge>& gaugeSlot() {
  static std::unique_ptr<LuaGauge> gauge = std::make_unique<LuaGauge>();
  return gauge;
}

}  // namespace

void LuaGauge::registerScriptVariables() {
  exchange_.registerVariables();
  flightModel_.registerVariables();
  weather_.registerVariables();
  fuelSmell_.registerVariables();
  liveSoundCount_.registerAs("SoundStats_CurrentCount", 0);
  for (const char* name : kPanelOnlyNames) NamedVariable().registerAs(name, 0);
}

void LuaGauge::install() {
  registerScriptVariables();
  detectRxpInstalled();
  detectP3DHost();
  // A started gauge installed again (the aircraft reloaded) gets its sound
  // engine back, which its last PRE_KILL shut down.
  if (started_ && !soundEngine().running()) startSound();

  // A second install without PRE_KILL must not leave the old client open.
  if (connection_ != nullptr) SimConnect_Close(connection_);
  connection_ = nullptr;
  HANDLE opened = nullptr;
  if (FAILED(SimConnect_Open(&opened, "Qev sound", nullptr, 0, nullptr, 0))) return;
  connection_ = opened;
  SimConnect_SubscribeToSystemEvent(connection_, kFirstFrameEvent, "frame");
  // The new client needs the start's subscriptions and freeze events too.
  if (started_) subscribeAndMapFreezes();
  SimConnect_CallDispatch(connection_, luaDispatchProc, nullptr);
}

void LuaGauge::update() {
  if (started_) {
    runFrame();
    return;
  }
  if (givenUp_) return;
  if (countdown_ != 0) {
    --countdown_;
    return;
  }
  AircraftIdentity& identity = identity_ != nullptr ? *identity_ : AircraftIdentity::instance();
  // The type is tested once: a panel that sets it later never starts the gauge.
  if (!identity.refresh()) {
    givenUp_ = true;
    return;
  }
  start(identity);
}

void LuaGauge::start(AircraftIdentity& identity) {
  const std::string moduleFolder = moduleFolderOf(identity);
  soundFolder_ = soundFolderFor(identity.familyName(), moduleFolder);
  startSound();
  const ScriptFiles files = scriptFilesFor(identity.typeCode(), moduleFolder);
  loadScript(files.plain, files.compiled);
  subscribeAndMapFreezes();
  weather_.probeWeatherEngine();
  started_ = true;
}

void LuaGauge::startSound() {
  // The list must outlive the engine, whose worker reports into it until the
  // engine is gone: made first, it is destroyed last.
  soundEndList();
  loadSoundPack(soundFolder_);
  soundEngine().setEndCallback(onSoundEnded);
}

// The plain script wins when its file exists; the compiled one is then not
// read. Neither present: nothing is loaded and nothing shown.
void LuaGauge::loadScript(const std::filesystem::path& plain,
                          const std::filesystem::path& compiled) {
  ScriptHost& host = ScriptHost::instance();
  lua_State* state = host.state();
  if (state == nullptr) return;
  std::error_code error;
  if (std::filesystem::exists(plain, error)) {
    if (luaL_loadfile(state, plain.string().c_str()) != 0)
      showCantLoadFile();
    else
      host.protectedCall(state, 0, LUA_MULTRET);
  } else if (readCompiledScript(compiled)) {
    if (lua_load(state, compiledScriptReader, nullptr, "Script") != 0)
      showCantLoadFile();
    else
      host.protectedCall(state, 0, LUA_MULTRET);
  }
  lua_checkstack(state, ScriptHost::kMaxPushedValues);
}

void LuaGauge::subscribeAndMapFreezes() {
  if (connection_ == nullptr) return;
  SimConnect_SubscribeToSystemEvent(connection_, kSimStartEvent, "SimStart");
  SimConnect_SubscribeToSystemEvent(connection_, kSimStopEvent, "SimStop");
  SimConnect_SubscribeToSystemEvent(connection_, kSoundSwitchEvent, "Sound");
  SimConnect_MapClientEventToSimEvent(connection_, kFreezeLatitudeLongitudeEvent,
                                      "FREEZE_LATITUDE_LONGITUDE_SET");
  SimConnect_AddClientEventToNotificationGroup(connection_, kFreezeGroup,
                                               kFreezeLatitudeLongitudeEvent, false);
  SimConnect_MapClientEventToSimEvent(connection_, kFreezeAltitudeEvent, "FREEZE_ALTITUDE_SET");
  SimConnect_AddClientEventToNotificationGroup(connection_, kFreezeGroup, kFreezeAltitudeEvent,
                                               false);
#if QEV_HOST_32BIT
  SimConnect_MapClientEventToSimEvent(connection_, kFreezeAttitudeEvent, "FREEZE_ATTITUDE_SET");
  SimConnect_AddClientEventToNotificationGroup(connection_, kFreezeGroup, kFreezeAttitudeEvent,
                                               false);
#endif
  SimConnect_SetNotificationGroupPriority(connection_, kFreezeGroup, kFreezeGroupPriority);
}

void LuaGauge::runFrame() {
  exchange_.gatherInputs();
  ScriptHost& host = ScriptHost::instance();
  // No table: the outputs keep their last values and are written again.
  host.callForTable(host.state(), "ostrane", SCRIPT_VALUE_COUNT, exchange_.inputs().data(),
                    SCRIPT_VALUE_COUNT, exchange_.outputs().data());
  exchange_.applyNamedOutputs();
  flightModel_.apply(exchange_.outputs(), connection_);
  deliverSoundEnds();
  liveSoundCount_.set(soundEngine().liveCount());
  fuelSmell_.showWhenAsked(connection_);
  weather_.requestWeatherAndIcing(connection_);
}

// The list's lock is released before the script hears of any end: the
// script may create a sound, and its creation waits for the worker, which
// may itself be waiting to report an end.
void LuaGauge::deliverSoundEnds() {
  soundEndList().takeAll(endedSounds_);
  if (endedSounds_.empty()) return;
  ScriptHost& host = ScriptHost::instance();
  for (const SoundEndEntry& ended : endedSounds_) {
    const double arguments[2] = {static_cast<double>(ended.packId),
                                 static_cast<double>(ended.soundId)};
    double ignored = 0;
    host.callNumbers(host.state(), "soundEndCallback", 2, arguments, 1, &ignored);
  }
}

void LuaGauge::kill() {
  if (started_) {
    soundEngine().stopAll();
    soundEngine().shutdown();
  }
  if (connection_ != nullptr) SimConnect_Close(connection_);
  connection_ = nullptr;
}

void LuaGauge::dispatch(const SIMCONNECT_RECV* message, DWORD size) {
  if (message == nullptr || size < sizeof(SIMCONNECT_RECV)) return;
  switch (message->dwID) {
    case SIMCONNECT_RECV_ID_EVENT:
    case SIMCONNECT_RECV_ID_EVENT_FRAME: {
      if (size < sizeof(SIMCONNECT_RECV_EVENT)) return;
      const auto* event = static_cast<const SIMCONNECT_RECV_EVENT*>(message);
      switch (event->uEventID) {
        case kSimStartEvent: soundEngine().resumeAll(); break;
        case kFirstFrameEvent:
          SimConnect_UnsubscribeFromSystemEvent(connection_, kFirstFrameEvent);
          break;
        case kSimStopEvent: soundEngine().pauseAll(); break;
        case kSoundSwitchEvent: soundEngine().setMuted(event->dwData == 0); break;
        default: break;
      }
      break;
    }
    case SIMCONNECT_RECV_ID_WEATHER_OBSERVATION: {
      // The record is packed: the text follows the request id.
      constexpr std::size_t kTextOffset = sizeof(SIMCONNECT_RECV_WEATHER_OBSERVATION) -
                                          sizeof(SIMCONNECT_RECV_WEATHER_OBSERVATION::szMetar);
      if (size < kTextOffset) return;
      const auto* observation = static_cast<const SIMCONNECT_RECV_WEATHER_OBSERVATION*>(message);
      if (observation->dwRequestID != kWeatherRequest) return;
      // The text ends at its NUL or at the end of the record, whichever is first.
      const std::size_t room = size - kTextOffset;
      weather_.parseWeatherObservation(
          std::string_view(observation->szMetar, strnlen(observation->szMetar, room)));
      break;
    }
    default: break;
  }
}

LuaGauge& luaGauge() { return *gaugeSlot(); }

LuaGauge& resetLuaGauge(AircraftIdentity* identity) {
  gaugeSlot() = std::make_unique<LuaGauge>(identity);
  return *gaugeSlot();
}

void installLuaGauge() { luaGauge().install(); }
void updateLuaGauge() { luaGauge().update(); }
void killLuaGauge() { luaGauge().kill(); }

void luaDispatchProc(SIMCONNECT_RECV* message, DWORD size, void*) {
  luaGauge().dispatch(message, size);
}
