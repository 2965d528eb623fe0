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
#include <vector>

#include "host/aircraft_identity.h"
#include "host/named_variable.h"
#include "platform/simconnect/SimConnect.h"
#include "script/flight_model_mode.h"
#include "script/fuel_smell_notice.h"
#include "script/script_exchange.h"
#include "script/sound_end_list.h"
#include "script/weather_watch.h"

class LuaGauge {
 public:
  static constexpr std::int32_t kStartCountdown = 20;

  // `identity` null: the module's AircraftIdentity, taken at the type test.
  explicit LuaGauge(AircraftIdentity* identity = nullptr) : identity_(identity) {}
  LuaGauge(const LuaGauge&) = delete;
  LuaGauge& operator=(const LuaGauge&) = delete;

  void install();
  void update();
  void kill();
  void dispatch(const SIMCONNECT_RECV* message, DWORD size);

  bool started() const { return started_; }
  HANDLE connection() const { return connection_; }
  ScriptExchange& exchange() { return exchange_; }

 private:
  void registerScriptVariables();
  void start(AircraftIdentity& identity);
  void startSound();
  void loadScript(const std::filesystem::path& plain, const std::filesystem::path& compiled);
  void subscribeAndMapFreezes();
  void runFrame();
  void deliverSoundEnds();

  AircraftIdentity* identity_;
  std::int32_t countdown_ = kStartCountdown;
  bool givenUp_ = false;
  bool started_ = false;
  HANDLE connection_ = nullptr;
  std::filesystem::path soundFolder_;

  ScriptExchange exchange_;
  CustomFlightModel flightModel_;
  WeatherWatch weather_;
  FuelSmellNotice fuelSmell_;
  NamedVariable liveSoundCount_;
  std::vector<SoundEndEntry> endedSounds_;
};

// The module's gauge.
LuaGauge& luaGauge();
// Replaces the module's gauge with a fresh one (for tests and the benchmark).
LuaGauge& resetLuaGauge(AircraftIdentity* identity = nullptr);

void installLuaGauge();
void updateLuaGauge();
void killLuaGauge();
void luaDispatchProc(SIMCONNECT_RECV* message, DWORD size, void* context);
