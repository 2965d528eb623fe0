// Weather for the panel and script: a weather observation at the nearest
// station every 19th frame, whose cloud groups raise "CloudType" and
// "CloudCoverage", and the ambient icing value of a companion weather
// engine running in the host process ("as_btstrp.dll", export
// "AmbientIcing"), copied to "AsnAmbientIcing" on every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "bridge/named_variable.h"
#include "platform/os/loaded_modules.h"
#include "platform/simconnect/SimConnect.h"

class WeatherWatch {
 public:
  static constexpr int kFramesPerRequest = 19;

  void registerVariables();
  // Looks once for the weather engine among the loaded modules; sets
  // "AsnPresent" to 1 when it is there.
  void probeWeatherEngine();
  // Every started frame: the observation request when due, then the icing.
  void requestWeatherAndIcing(HANDLE connection);
  void parseWeatherObservation(std::string_view text);

 private:
  NamedVariable cloudType_;
  NamedVariable cloudCoverage_;
  NamedVariable asnPresent_;
  NamedVariable asnAmbientIcing_;
  AircraftVariable latitude_;
  AircraftVariable longitude_;
  std::int32_t frameCounter_ = 0;
  // Held so the engine stays loaded while its icing value is read.
  std::optional<qev::os::LoadedModule> weatherEngine_;
  const std::int32_t* ambientIcing_ = nullptr;
};
