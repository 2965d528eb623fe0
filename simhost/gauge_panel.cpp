/*
 * Chooses which of a module's gauges a panel places and sends each chosen gauge the panel service
 * calls in list order, skipping gauges without a callback. placed() reports whether install has
 * run with no kill since.
 */
#include "simhost/gauge_panel.h"

#include <strings.h>

namespace simhost {

std::optional<std::vector<GAUGEHDR*>> GaugePanel::choose(const std::vector<GAUGEHDR*>& available,
                                                         const std::vector<std::string>& names,
                                                         std::string& error) {
  if (names.empty()) return available;
  std::vector<GAUGEHDR*> chosen;
  for (const auto& name : names) {
    GAUGEHDR* found = nullptr;
    for (GAUGEHDR* header : available) {
      // Headers without a name never match. The first case-insensitive match wins, and a name
      // given twice chooses the same gauge twice.
      if (header->gauge_name != nullptr && strcasecmp(header->gauge_name, name.c_str()) == 0) {
        found = header;
        break;
      }
    }
    if (found == nullptr) {
      error = "the module has no gauge \"" + name + "\"";
      return std::nullopt;
    }
    chosen.push_back(found);
  }
  return chosen;
}

void GaugePanel::install() {
  for (GAUGEHDR* gauge : gauges_) {
    if (gauge->gauge_callback == nullptr) continue;
    gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_INSTALL, 0);
    gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_INITIALIZE, 0);
  }
  placed_ = true;
}

void GaugePanel::update() { callEach(PANEL_SERVICE_PRE_UPDATE); }

void GaugePanel::kill() {
  callEach(PANEL_SERVICE_PRE_KILL);
  placed_ = false;
}

void GaugePanel::callEach(SINT32 service) {
  for (GAUGEHDR* gauge : gauges_)
    if (gauge->gauge_callback != nullptr) gauge->gauge_callback(gauge, service, 0);
}

// A gauge without a name is listed as an empty string, so the list keeps one entry per gauge, in
// order.
std::vector<std::string> GaugePanel::names() const {
  std::vector<std::string> list;
  for (const GAUGEHDR* gauge : gauges_)
    list.emplace_back(gauge->gauge_name ? gauge->gauge_name : "");
  return list;
}

}  // namespace simhost
