// A fresh host for the control events: the panel's named variables, the
// SimConnect stand-in, the operating-system layer with a Documents folder of
// the test's own, the common variables registered, and an identity for the
// aircraft the test names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "bridge/panels.h"
#include "events/families/events_factory.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"
#include "tests/support/temp_folder.h"

namespace events_test {

class EventsFixture : public ::testing::Test {
 protected:
  EventsFixture();
  ~EventsFixture() override;

  // Sets "AircraftID" and "Mark", makes the identity from them and registers
  // the common variables, as the events gauge's start does.
  void identify(std::int32_t typeCode, std::int32_t mark = 0);
  // The handler object for the identified aircraft, through the factory.
  std::unique_ptr<events::EventsPlane> makePlane();
  events::EventsContext context();

  // Opens a client named "events" on the stand-in.
  HANDLE openConnection();

  // A received event record as the dispatch procedure gets it.
  static SIMCONNECT_RECV_EVENT event(events::EventId id, std::int32_t data = 0);

  // Writes the family's axisConfig.cfg under the Documents folder.
  void writeConfig(const std::string& hostFolder, const std::string& family,
                   const std::string& text);

  double get(const std::string& name) const { return panel.get(name); }
  void set(const std::string& name, double value) { panel.set(name, value); }

  qev_test::TempFolder documents;
  simhost::PanelHost panel;
  CommonVariables variables;
  events::ControlState state;
  std::optional<AircraftIdentity> identity;
};

}  // namespace events_test
