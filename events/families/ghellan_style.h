// The cockpit that the Ghellan twin and the Oskil trainer share: the same
// flight controls, gear, flaps, lights, brakes, engine controls, custom keys
// and axes, and towing. Written once as free functions so that both families
// use one body; the Ghellan class exists in the 64-bit build only, the Oskil
// class in both. Each family hands in its own module-level controls state.
#pragma once

#include "bridge/common_variables.h"
#include "bridge/named_variable.h"
#include "events/plane/events_context.h"
#include "events/plane/events_plane.h"
#include "events/plane/family_state.h"
#include "platform/simconnect/SimConnect.h"

namespace events {

// The panel's own switches and buttons of this cockpit, registered by the
// family when its connection opens.
struct CockpitVariables {
  NamedVariable apMaster;
  NamedVariable apOnOffButton;
  NamedVariable apLeftArrowButton;
  NamedVariable apRightArrowButton;
  NamedVariable apControlStickButton;
  NamedVariable apAltButton;
  NamedVariable cabinVentLeftLever;
  NamedVariable cabinVentRightLever;
  NamedVariable cabinFlood1LightSwitch;
  NamedVariable cabinFlood2LightSwitch;
  NamedVariable landingLightLeftSwitch;
  NamedVariable landingLightRightSwitch;

  // Registers all twelve, in the order the panel expects, with engine index 0.
  void registerAll();
};

// What the shared operations work on: the handler object's parts and the
// family's own module-level state.
struct GhellanStyleCockpit {
  CommonVariables& variables;
  CockpitVariables& cockpit;
  FlightControls& controls;
  bool connectionRestarted;
  BrakeKeyState& leftBrake;
  BrakeKeyState& rightBrake;
  WatchedVariable& elevatorWatch;
  WatchedVariable& aileronWatch;
  WatchedVariable& rudderWatch;
  AxisTable& axes;

  NamedVariable& common(CommonName name) { return variables[name.index]; }
};

// Each returns true when it handled the event; the caller passes every other
// event on to the base operation of the same slot.
bool onGhellanStyleControlEvent(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event,
                                HANDLE connection);
bool onGhellanStyleCustomKeyEvent(GhellanStyleCockpit& cockpit, const SIMCONNECT_RECV_EVENT& event);
bool onGhellanStyleCustomAxisEvent(GhellanStyleCockpit& cockpit,
                                   const SIMCONNECT_RECV_EVENT& event);

// The frame's flight-control positions, surface values sent to the host and
// towing; the caller runs the base update after it.
void updateGhellanStyle(GhellanStyleCockpit& cockpit, HANDLE connection);

// Maps the host events this cockpit handles beyond the common ones.
void mapGhellanStyleEvents(HANDLE connection);

}  // namespace events
