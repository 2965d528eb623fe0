/*
 * Keeps the panel's weather variables. registerVariables first names them and the aircraft
 * position they need, and probeWeatherEngine looks once for the engine and its icing export. After
 * that, requestWeatherAndIcing runs on each frame, and parseWeatherObservation folds an
 * observation's text into the cloud variables.
 */
#include "script/weather_watch.h"

#include "script/cloud_groups.h"
#include "script/lua_connection_ids.h"
#include "script/single_precision.h"

void WeatherWatch::registerVariables() {
  cloudType_.registerAs("CloudType", 0);
  cloudCoverage_.registerAs("CloudCoverage", 0);
  asnPresent_.registerAs("AsnPresent", 0);
  asnAmbientIcing_.registerAs("AsnAmbientIcing", 0);
  latitude_.lookup("PLANE LATITUDE", "degree", 0);
  longitude_.lookup("PLANE LONGITUDE", "degree", 0);
}

void WeatherWatch::probeWeatherEngine() {
  weatherEngine_ = qev::os::LoadedModule::find("as_btstrp.dll");
  if (!weatherEngine_) return;
  asnPresent_.set(1);
  ambientIcing_ = weatherEngine_->exportedInt32("AmbientIcing");
}

void WeatherWatch::requestWeatherAndIcing(HANDLE connection) {
  // Pre-incremented from 0, the counter reaches 19 on the 19th call, which requests and resets it,
  // whether or not a connection exists.
  if (++frameCounter_ >= kFramesPerRequest) {
    const double lon = longitude_.get();
    const double lat = latitude_.get();
    if (connection != nullptr)
      SimConnect_WeatherRequestObservationAtNearestStation(
          connection, kWeatherRequest, toSinglePrecision(lat), toSinglePrecision(lon));
    frameCounter_ = 0;
  }
  if (ambientIcing_ != nullptr) asnAmbientIcing_.set(*ambientIcing_);
}

void WeatherWatch::parseWeatherObservation(std::string_view text) {
  // Starts from the current values and writes back only the fields raiseCloudReport changed.
  CloudReport report{cloudType_.get(), cloudCoverage_.get()};
  const CloudReport before = report;
  raiseCloudReport(text, report);
  if (report.type != before.type) cloudType_.set(report.type);
  if (report.coverage != before.coverage) cloudCoverage_.set(report.coverage);
}
