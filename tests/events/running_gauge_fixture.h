// The "events" gauge of one aircraft family, run frame by frame on the
// stand-ins with its own clock: the family's handler object from the factory,
// the pilot's keys from the family's axisConfig.cfg, and the key events the
// module triggered read back from the panel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "events/events_gauge.h"
#include "tests/events/events_fixture.h"

namespace events_test {

class RunningGaugeFixture : public EventsFixture {
 protected:
  RunningGaugeFixture() {
    qev::os::control::setClock([this] { return now; });
  }
  ~RunningGaugeFixture() override { gauge.reset(); }

  // A fresh host for the family with these key bindings, and its gauge, not
  // yet started.
  void load(std::int32_t typeCode, const std::string& folder, const std::string& config) {
    gauge.reset();
    simconnect_host::reset();
    simconnect_host::keepHistory();
    writeConfig("FSX", folder, config);
    identify(typeCode);
    gauge.emplace(*identity, variables);
  }

  // Frames `secondsEach` apart, each followed by what SimConnect delivers
  // before the next.
  void frames(int count, std::int64_t secondsEach = 0) {
    for (int i = 0; i < count; ++i) {
      now += secondsEach;
      gauge->update();
      simconnect_host::pump();
    }
  }
  // Up to the start on the 21st frame, then the first update.
  void startGauge() { frames(events::EventsGauge::kStartCountdown + 2); }
  // The link falls silent until the watchdog has reopened the connection.
  void restartConnection() { frames(26, 1); }

  // The pilot presses or lets go of a bound key.
  void input(const std::string& key, bool down) {
    simconnect_host::sendInput(key, down);
    simconnect_host::pump();
  }

  // The key events with this number that one frame triggered.
  std::size_t keyEventsInOneFrame(std::uint32_t eventNumber) {
    const std::size_t before = panel.keyEvents().size();
    frames(1);
    std::size_t count = 0;
    for (std::size_t i = before; i < panel.keyEvents().size(); ++i)
      if (panel.keyEvents()[i].eventId == eventNumber) ++count;
    return count;
  }

  std::int64_t now = 1'700'000'000;
  std::optional<events::EventsGauge> gauge;
};

}  // namespace events_test
