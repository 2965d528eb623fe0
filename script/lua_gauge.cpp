#include "script/lua_gauge.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/received_records.h"
#include "platform/os/diagnostics.h"
#include "platform/os/os.h"
#include "platform/os/path_text.h"
#include "script/addon_detection.h"
#include "script/compiled_script.h"
#include "script/compiled_script_faults.h"
#include "script/lua_connection_ids.h"
#include "script/script_file_load.h"
#include "script/script_files.h"

namespace {

// Registered for the panel's gauges; this gauge never reads or writes them.
constexpr std::array kPanelOnlyNames = {
    "Throttle4Position", "VeryImportantNeedlePosition",
    "Eng1_OilGPH",       "CustomFMEnabled",
    "PlanePitchFSX",     "PlaneBankFSX",
    "PlaneHeadingFSX",   "PlanePitchOstrane",
    "PlaneBankOstrane",  "PlaneHeadingOstrane",
};

std::filesystem::path moduleFolderOf([[maybe_unused]] const AircraftIdentity& identity) {
#if QEV_HOST_32BIT
  return {};
#else
  return identity.moduleFolder();
#endif
}

void showCantLoadFile() {
  qev::os::messageBox("Can't load file", "", qev::os::kMessageBoxIconError);
}

// The 32-bit host hands its narrow path to luaL_loadfile as it is; the
// 64-bit one opens the file by its wide path and names the chunk in UTF-8.
int loadPlainScript(lua_State* state, void* path) {
  const auto& file = *static_cast<const std::filesystem::path*>(path);
#if QEV_HOST_32BIT
  return loadHostScriptFile(state, file.string());
#else
  return loadScriptFile(state, file);
#endif
}

int loadCompiled(lua_State* state, void* script) {
  return loadCompiledScript(state, *static_cast<CompiledScript*>(script), "Script");
}

// The interpreter's message of a failed load, taken off the top of the
// stack: for a plain script "FILE:LINE: what".
std::string loadError(lua_State* state) {
  const char* text = lua_tostring(state, -1);
  std::string message = text != nullptr ? text : "the script cannot be loaded";
  lua_pop(state, 1);
  return message;
}

}  // namespace

LuaGauge::LuaGauge(const LuaGaugeServices& services)
    : services_(services), flightModel_(services.overrides) {}

void LuaGauge::registerScriptVariables() {
  exchange_.registerVariables();
  flightModel_.registerVariables();
  weather_.registerVariables();
  fuelSmell_.registerVariables();
  liveSoundCount_.registerAs("SoundStats_CurrentCount", 0);
  for (const char* name : kPanelOnlyNames) NamedVariable().registerAs(name, 0);
}

void LuaGauge::install() {
  // The aircraft is loaded again: a script stopped for running too long is
  // called again.
  services_.scripts.resumeScript();
  registerScriptVariables();
  detectRxpInstalled();
  detectP3DHost();
  // A started gauge installed again (the aircraft reloaded) gets its sound
  // engine back, which its last PRE_KILL shut down.
  if (started_ && !services_.sounds.running()) startSound();

  // A second install without PRE_KILL must not leave the old client open.
  if (connection_ != nullptr) SimConnect_Close(connection_);
  connection_ = nullptr;
  HANDLE opened = nullptr;
  if (FAILED(SimConnect_Open(&opened, "Qev sound", nullptr, 0, nullptr, 0))) return;
  connection_ = opened;
  SimConnect_SubscribeToSystemEvent(connection_, kFirstFrameEvent, "frame");
  // The new client needs the start's subscriptions and freeze events too.
  if (started_) subscribeAndMapFreezes();
  SimConnect_CallDispatch(connection_, services_.receive, nullptr);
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
  // The type is tested once: a panel that sets it later never starts the gauge.
  if (!services_.identity.refresh()) {
    givenUp_ = true;
    qev::os::diagnostic(
        "\"AircraftID\" is still 0 when the script gauge tests the aircraft type (frame " +
        std::to_string(kStartCountdown + 1) +
        "); the aircraft's script and sounds will not be loaded");
    return;
  }
  start();
}

void LuaGauge::start() {
  const AircraftIdentity& identity = services_.identity;
  const std::filesystem::path moduleFolder = moduleFolderOf(identity);
  soundFolder_ = soundFolderFor(identity.familyName(), moduleFolder);
  startSound();
  const ScriptFiles files = scriptFilesFor(identity.typeCode(), moduleFolder);
  loadScript(files.plain, files.compiled);
  subscribeAndMapFreezes();
  weather_.probeWeatherEngine();
  started_ = true;
}

// The engine's start-up result does not matter here: a failed engine makes
// every sound operation do nothing.
void LuaGauge::startSound() {
  services_.sounds.init();
  reportPackLoad(services_.soundPack.load(soundFolder_ / "Sounds.pk"));
  SoundEndList& ended = services_.endedSounds;
  services_.sounds.setEndCallback(
      [&ended](std::int32_t packId, std::int32_t soundId) { ended.append(packId, soundId); });
}

void LuaGauge::reportPackLoad(PackLoad result) {
  if (result == PackLoad::Loaded || !reportedPackProblems_.insert(result).second) return;
  // The 64-bit build reaches the pack through "..": the message names it plainly.
  const std::string pack = qev::os::pathText((soundFolder_ / "Sounds.pk").lexically_normal());
  switch (result) {
    case PackLoad::Missing:
      qev::os::diagnostic("sound pack " + pack + " is missing; the aircraft plays no sounds");
      break;
    case PackLoad::Unreadable:
      qev::os::diagnostic("sound pack " + pack + " cannot be read; the aircraft plays no sounds");
      break;
    case PackLoad::Damaged:
      qev::os::diagnostic("sound pack " + pack +
                          " is too short for its index; the aircraft plays no sounds");
      break;
    case PackLoad::Loaded: break;
  }
}

// The plain script wins when its file exists; the compiled one is then not
// read. Neither present: nothing is loaded and no message box shown. Each
// failure is told once on stderr: the gauge starts once in the module's life.
void LuaGauge::loadScript(const std::filesystem::path& plain,
                          const std::filesystem::path& compiled) {
  ScriptInterpreter& scripts = services_.scripts;
  lua_State* state = scripts.state();
  if (state == nullptr) return;
  std::error_code error;
  ScriptInterpreter::ChunkRun run = ScriptInterpreter::ChunkRun::Ran;
  if (std::filesystem::exists(plain, error)) {
    std::filesystem::path path = plain;
    const std::string name = qev::os::pathText(plain.filename());
    run = scripts.runChunk(state, loadPlainScript, &path, name.c_str());
    if (run == ScriptInterpreter::ChunkRun::CannotLoad)
      qev::os::diagnostic(loadError(state) + otherHostChunkHint(scriptFileChunkSizeT(path)));
  } else if (CompiledScript script; script.read(compiled)) {
    const std::string name = qev::os::pathText(compiled.filename());
    run = scripts.runChunk(state, loadCompiled, &script, name.c_str());
    if (run == ScriptInterpreter::ChunkRun::CannotLoad)
      qev::os::diagnostic(qev::os::pathText(compiled) +
                          compiledLoadProblem(script, loadError(state), plain));
  } else if (std::filesystem::exists(compiled, error)) {
    qev::os::diagnostic(qev::os::pathText(compiled) + compiledReadProblem(script, plain));
  } else {
    qev::os::diagnostic("no script: neither " + qev::os::pathText(plain) + " nor " +
                        qev::os::pathText(compiled) + " exists");
  }
  if (run == ScriptInterpreter::ChunkRun::CannotLoad) showCantLoadFile();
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
  ScriptInterpreter& scripts = services_.scripts;
  const ScriptInterpreter::FrameBudget frameBudget(scripts);
  // No table: the outputs keep their last values and are written again.
  scripts.callForTable(scripts.state(), "ostrane", kScriptValueCount, exchange_.inputs().data(),
                       kScriptValueCount, exchange_.outputs().data());
  exchange_.applyNamedOutputs();
  flightModel_.apply(exchange_.outputs(), connection_);
  deliverSoundEnds();
  liveSoundCount_.set(services_.sounds.liveCount());
  fuelSmell_.showWhenAsked(connection_);
  weather_.requestWeatherAndIcing(connection_);
}

// The list's lock is released before the script hears of any end: the
// script may create a sound, and its creation waits for the worker, which
// may itself be waiting to report an end.
void LuaGauge::deliverSoundEnds() {
  services_.endedSounds.takeAll(endedSounds_);
  if (endedSounds_.empty()) return;
  ScriptInterpreter& scripts = services_.scripts;
  for (const SoundEndEntry& ended : endedSounds_) {
    const double arguments[2] = {static_cast<double>(ended.packId),
                                 static_cast<double>(ended.soundId)};
    double ignored = 0;
    scripts.callNumbers(scripts.state(), "soundEndCallback", 2, arguments, 1, &ignored);
  }
}

void LuaGauge::kill() {
  if (started_) {
    services_.sounds.stopAll();
    services_.sounds.shutdown();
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
        case kSimStartEvent: services_.sounds.resumeAll(); break;
        case kFirstFrameEvent:
          SimConnect_UnsubscribeFromSystemEvent(connection_, kFirstFrameEvent);
          break;
        case kSimStopEvent: services_.sounds.pauseAll(); break;
        case kSoundSwitchEvent: services_.sounds.setMuted(event->dwData == 0); break;
        default: break;
      }
      break;
    }
    case SIMCONNECT_RECV_ID_WEATHER_OBSERVATION: {
      const auto* observation = static_cast<const SIMCONNECT_RECV_WEATHER_OBSERVATION*>(message);
      if (!reaches(*message, size, observation->dwRequestID) ||
          observation->dwRequestID != kWeatherRequest)
        return;
      weather_.parseWeatherObservation(trailingText(*message, size, observation->szMetar));
      break;
    }
    default: break;
  }
}
