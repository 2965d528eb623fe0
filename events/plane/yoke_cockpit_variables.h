// The named variables that the Morvath, Fennic and Lumeth cockpits register
// for themselves. The handler classes add no members, so the records live in
// the families' module-level state and keep their ids across a restart.
#pragma once

#include "bridge/named_variable.h"

namespace events {

// The autopilot switches on the yoke and its panel lights, registered first
// by each of these cockpits.
struct YokeAutopilotVariables {
  NamedVariable modeSwitch;        // 1 while pressed
  NamedVariable disconnectSwitch;  // 1 while pressed
  NamedVariable master;
  NamedVariable turnKnob;  // -50 to 50
  // Shown by the panel only.
  NamedVariable trkHiLight;
  NamedVariable trkLoLight;
  NamedVariable hdLight;
  NamedVariable stLight;
};

struct MorvathCockpitVariables {
  YokeAutopilotVariables autopilot;
  NamedVariable cabinVentLeftLever;  // 0 to 100
  NamedVariable cabinVentRightLever;
  NamedVariable navInstrLightSwitch;  // shown by the panel only
  NamedVariable cabinFlood1LightSwitch;
  NamedVariable cabinFlood2LightSwitch;
  NamedVariable navInstrLightSwitchPct;  // the light knob, 0 to 100
  NamedVariable landingLightLeftSwitch;
  NamedVariable landingLightRightSwitch;
};

struct LumethCockpitVariables {
  YokeAutopilotVariables autopilot;
  NamedVariable navInstrLightSwitch;
};

// Registers each record with engine index 0, in the order the panel expects.
void registerCockpitVariables(MorvathCockpitVariables& variables);
void registerCockpitVariables(LumethCockpitVariables& variables);

}  // namespace events
