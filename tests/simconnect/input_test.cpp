// Inputs through input groups: on and off, down and up events, clearing.
#include <algorithm>
#include <iterator>

#include "tests/simconnect/test_client.h"

using namespace simconnect_host;

// Mapping the same definition twice in one group keeps a single mapping, and a new group starts
// off, so nothing fires until its state is set on.
TEST_F(StandInTest, InputGroupsDeliverWhileOnWithDownAndUpEvents) {
  TestClient events("events");
  SimConnect_MapInputEventToClientEvent(events.handle, 0, "Shift+A", 171, 5, 172, 6, true);
  SimConnect_MapInputEventToClientEvent(events.handle, 0, "Shift+A", 171, 5, 172, 6, true);
  SimConnect_MapInputEventToClientEvent(events.handle, 1, "joystick:0:button:3", 138, 0,
                                        SIMCONNECT_UNUSED, 0, true);
  EXPECT_FALSE(client("events")->inputGroups.at(0).on);
  EXPECT_EQ(client("events")->inputGroups.at(0).mappings.size(), 1u);
  EXPECT_EQ(sendInput("Shift+A", true), 0);  // off until switched on

  for (DWORD group : {0u, 1u})
    SimConnect_SetInputGroupState(events.handle, group, SIMCONNECT_STATE_ON);
  // Definitions match regardless of case and of spaces around the plus sign; sendInput's result
  // counts the events the input produced.
  EXPECT_EQ(sendInput("shift + a", true), 1);
  // Releasing the key sends the up event 172 with its data 6.
  EXPECT_EQ(sendInput("SHIFT+A", false), 1);
  EXPECT_EQ(sendInput("joystick:0:button:3", true), 1);
  EXPECT_EQ(sendInput("joystick:0:button:3", false), 0);  // no up event
  EXPECT_EQ(sendInput("Shift+B", true), 0);
  pump();
  auto received = events.events();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0].uEventID, 171u);
  EXPECT_EQ(received[0].dwData, 5u);
  EXPECT_EQ(received[1].uEventID, 172u);
  EXPECT_EQ(received[1].dwData, 6u);
  EXPECT_EQ(received[2].uEventID, 138u);

  // Switching group 1 off stops its button; clearing group 0 removes its mappings but not its on
  // state.
  SimConnect_SetInputGroupState(events.handle, 1, SIMCONNECT_STATE_OFF);
  EXPECT_EQ(sendInput("joystick:0:button:3", true), 0);
  EXPECT_EQ(SimConnect_ClearInputGroup(events.handle, 0), S_OK);
  EXPECT_EQ(sendInput("Shift+A", true), 0);
  EXPECT_TRUE(client("events")->inputGroups.at(0).on);  // clearing keeps the state
  // Clearing a group the client never made fails.
  EXPECT_TRUE(FAILED(SimConnect_ClearInputGroup(events.handle, 9)));
}

// Both groups map K; group 2 at the highest priority is served first, and neither mapping is
// maskable, so both events are delivered.
TEST_F(StandInTest, InputsFollowGroupPriorityAcrossGroups) {
  TestClient events("events");
  SimConnect_MapInputEventToClientEvent(events.handle, 0, "K", 10, 0, SIMCONNECT_UNUSED, 0, false);
  SimConnect_MapInputEventToClientEvent(events.handle, 2, "K", 12, 0, SIMCONNECT_UNUSED, 0, false);
  SimConnect_SetInputGroupPriority(events.handle, 2, SIMCONNECT_GROUP_PRIORITY_HIGHEST);
  for (DWORD group : {0u, 2u})
    SimConnect_SetInputGroupState(events.handle, group, SIMCONNECT_STATE_ON);
  sendInput("K", true);
  pump();
  EXPECT_EQ(deliveryLog(), (std::vector<std::string>{"events:12", "events:10"}));
}

// The host binds only what a keyboard or joystick sends; a mapping of
// anything else is refused and never fires.
TEST_F(StandInTest, MapsOnlyInputsAKeyboardOrJoystickHas) {
  TestClient events("events");
  // Accepted are modifier combinations such as Ctrl + Shift + U + Q, F1 to F24, named keys such as
  // Num5 and PgDn, and joystick definitions with a numeric index and a known part. Refused are
  // misspelt modifiers, unknown words, missing parts, three modifiers, three plain keys, f0 and
  // f25, a button without its number, a slider with one, and a modifier joined to a joystick.
  const struct {
    const char* definition;
    bool mapped;
  } cases[] = {
      {"shift+e", true},
      {"Ctrl + Shift + U + Q", true},
      {"alt+F24", true},
      {"Num5", true},
      {"ctrl+Num*", true},
      {"ctrl+PgDn", true},
      {"joystick:0:button:3", true},
      {"Joystick:1:Slider", true},
      {"joystick:15:zrotate", true},
      {"joystick:0:pov", true},
      {"shft+e", false},
      {"banana", false},
      {"ctrl+", false},
      {"+a", false},
      {"ctrl+shift", false},
      {"ctrl+shift+alt+a", false},
      {"a+b+c", false},
      {"f25", false},
      {"f0", false},
      {"joystick:0:slidr", false},
      {"joystick:0:button", false},
      {"joystick:0:slider:1", false},
      {"joystick:x:button:1", false},
      {"joystick:0", false},
      {"shift+joystick:0:button:1", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.definition);
    const HRESULT result = SimConnect_MapInputEventToClientEvent(
        events.handle, 0, c.definition, 171, 0, SIMCONNECT_UNUSED, 0, true);
    EXPECT_EQ(SUCCEEDED(result), c.mapped);
  }
  SimConnect_SetInputGroupState(events.handle, 0, SIMCONNECT_STATE_ON);
  // Only an accepted definition fires; the refused one was never bound.
  EXPECT_EQ(sendInput("shift+e", true), 1);
  EXPECT_EQ(sendInput("shft+e", true), 0);
  const auto mapped =
      std::count_if(std::begin(cases), std::end(cases), [](const auto& c) { return c.mapped; });
  // Every accepted definition is distinct, so the mapping count equals the number of accepted
  // cases.
  EXPECT_EQ(client("events")->inputGroups.at(0).mappings.size(), static_cast<std::size_t>(mapped));
}
