// The "lua" gauge: runs the aircraft's systems script. At install it
// registers the exchange's variables, measures the add-ons and opens its
// SimConnect client "Qev sound"; 20 frames later it tests the aircraft type
// once and starts (sound pack, script, freeze events, weather engine). From
// then on every frame exchanges values with the script's frame function,
// delivers ended sounds to it, publishes the live-sound count, shows the
// fuel-smell notice when asked and requests weather observations.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <vector>

#include "bridge/aircraft_identity.h"
#include "bridge/gauge.h"
#include "bridge/named_variable.h"
#include "bridge/simvar_overrides.h"
#include "platform/simconnect/SimConnect.h"
#include "script/flight_model_mode.h"
#include "script/fuel_smell_notice.h"
#include "script/script_exchange.h"
#include "script/script_interpreter.h"
#include "script/sound_end_list.h"
#include "script/weather_watch.h"
#include "sound/sound_engine.h"
#include "sound/sound_pack.h"

// The module's services the gauge works with; the module keeps them for its
// whole lifetime.
struct LuaGaugeServices {
  AircraftIdentity& identity;
  ScriptInterpreter& scripts;
  SoundPack& soundPack;
  SoundEngine& sounds;
  // Must outlive the engine, whose worker reports into it.
  SoundEndList& endedSounds;
  SimVarOverrides& overrides;
  // The procedure the gauge hands SimConnect for its client; it passes no
  // context, so the procedure finds the gauge through its owner.
  DispatchProc receive;
};

class LuaGauge : public Gauge {
 public:
  static constexpr std::int32_t kStartCountdown = 20;

  explicit LuaGauge(const LuaGaugeServices& services);
  LuaGauge(const LuaGauge&) = delete;
  LuaGauge& operator=(const LuaGauge&) = delete;

  void install() override;
  void update() override;
  void kill() override;
  void dispatch(const SIMCONNECT_RECV* message, DWORD size);

  bool started() const { return started_; }
  HANDLE connection() const { return connection_; }
  ScriptExchange& exchange() { return exchange_; }

 private:
  void registerScriptVariables();
  void start();
  void startSound();
  void reportPackLoad(PackLoad result);
  void loadScript(const std::filesystem::path& plain, const std::filesystem::path& compiled);
  void subscribeAndMapFreezes();
  void runFrame();
  void deliverSoundEnds();

  LuaGaugeServices services_;
  std::int32_t countdown_ = kStartCountdown;
  bool givenUp_ = false;
  bool started_ = false;
  HANDLE connection_ = nullptr;
  std::filesystem::path soundFolder_;
  // Each pack problem is told once in the module's life, not at every
  // reinstall of the aircraft.
  std::set<PackLoad> reportedPackProblems_;

  ScriptExchange exchange_;
  CustomFlightModel flightModel_;
  WeatherWatch weather_;
  FuelSmellNotice fuelSmell_;
  NamedVariable liveSoundCount_;
  std::vector<SoundEndEntry> endedSounds_;
};
