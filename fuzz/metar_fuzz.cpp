// The weather observation's parser: the input is the observation text the
// host answers with. The cloud report may only rise, its type stays one of
// the four known and its coverage within eight eighths, whatever the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bridge/panels.h"
#include "script/cloud_groups.h"
#include "script/weather_watch.h"
#include "simhost/panel_host.h"

namespace {

void checkRaised(std::string_view text, CloudReport start) {
  CloudReport report = start;
  raiseCloudReport(text, report);
  const bool knownType = report.type == start.type || (report.type >= 1 && report.type <= 4);
  if (report.type < start.type || report.coverage < start.coverage || !knownType ||
      report.coverage > 8)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static simhost::PanelHost panel;
  static WeatherWatch weather;
  static const bool registered = [] {
    panel.installInto(ImportTable);
    weather.registerVariables();
    return true;
  }();
  (void)registered;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkRaised(text, {});
  checkRaised(text, {2, 3});
  panel.set("CloudType", 0);
  panel.set("CloudCoverage", 0);
  weather.parseWeatherObservation(text);
  return 0;
}
