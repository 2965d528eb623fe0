/*
 * Checks the host's key-event table, looked up by name without regard to case or by number, and
 * how TraceWriter uses it to add a name to the JSON lines it writes for key events.
 */
#include "simhost/host_events.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "simhost/trace_writer.h"

namespace {

using simhost::findHostEvent;
using simhost::hostEventNumbered;

TEST(HostEvents, AreFoundByNameWithoutRegardToCaseAndByNumber) {
  const simhost::HostEvent* battery = findHostEvent("TOGGLE_MASTER_BATTERY");
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(battery->number, 66241u);
  EXPECT_EQ(findHostEvent("toggle_master_battery"), battery);
  EXPECT_EQ(hostEventNumbered(66241), battery);

  // Known by name, its number not known here.
  const simhost::HostEvent* throttle = findHostEvent("THROTTLE_SET");
  ASSERT_NE(throttle, nullptr);
  EXPECT_EQ(throttle->number, std::nullopt);

  // Apart from case, names must match exactly: a misspelling or a trailing space finds nothing.
  EXPECT_EQ(findHostEvent("THROTLE_SET"), nullptr);
  EXPECT_EQ(findHostEvent("TOGGLE_MASTER_BATTERY "), nullptr);
  EXPECT_EQ(findHostEvent(""), nullptr);
  // Numbers match exactly too: 66240, one below the battery's, and 0 find nothing.
  EXPECT_EQ(hostEventNumbered(66240), nullptr);
  EXPECT_EQ(hostEventNumbered(0), nullptr);
}

class HostEventTrace : public ::testing::Test {
 protected:
  std::ostringstream out;
  simhost::TraceWriter trace{out};
};

TEST_F(HostEventTrace, NamesTheKeyEventsTheModuleTriggers) {
  // Frame 0, as no frame has run; a name is added only where the number finds one, and 65538's
  // line has none.
  trace.keyEvent({66241, 1});
  trace.keyEvent({65538, 7});
  EXPECT_EQ(out.str(),
            R"({"frame":0,"kind":"key","event":66241,"name":"TOGGLE_MASTER_BATTERY","value":1})"
            "\n"
            R"({"frame":0,"kind":"key","event":65538,"value":7})"
            "\n");
}

TEST_F(HostEventTrace, NamesTheKeyEventsTheModuleTransmitsByTheHostsNumber) {
  const struct {
    const char* function;
    const char* eventId;
    const char* name;  // null: none
  } cases[] = {
      {"SimConnect_TransmitClientEvent", "66241", "TOGGLE_MASTER_BATTERY"},
      {"SimConnect_TransmitClientEvent", "66488", "ANTI_ICE_SET_ENG1"},
      // The connection's own ids, and numbers not known here, go unnamed.
      {"SimConnect_TransmitClientEvent", "118", nullptr},
      {"SimConnect_TransmitClientEvent", "65774", nullptr},
      {"SimConnect_MapClientEventToSimEvent", "66241", nullptr},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so each check sees only this call's line.
    out.str("");
    simconnect_host::CallRecord call;
    call.function = c.function;
    call.client = "events";
    // The second argument is the event id the writer looks up.
    call.args = {"0", c.eventId, "1", "0", "0"};
    trace.simConnectCall(call);
    // The closing quote and brace make the name the line's last field.
    const std::string named = std::string(R"(,"name":")") + (c.name ? c.name : "") + "\"}";
    if (c.name)
      EXPECT_NE(out.str().find(named), std::string::npos) << out.str();
    else
      EXPECT_EQ(out.str().find("\"name\""), std::string::npos) << out.str();
  }
}

}  // namespace
