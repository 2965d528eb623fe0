/*
 * Registers the Morvath and Lumeth cockpit records under their panel names, each with engine index
 * 0. Both families start with the shared autopilot block, which differs only in the mode switch's
 * name. Morvath then adds its vent and light records, in list order.
 */
#include "events/plane/yoke_cockpit_variables.h"

#include <initializer_list>
#include <utility>

namespace events {

namespace {

using Registration = std::pair<NamedVariable*, const char*>;

// Walks the list front to back, so the records register in the order written.
void registerInOrder(std::initializer_list<Registration> registrations) {
  for (const auto& [record, name] : registrations) record->registerAs(name, 0);
}

void registerAutopilot(YokeAutopilotVariables& autopilot, const char* modeSwitchName) {
  // The mode switch comes first and takes the caller's name; the other seven names are the same
  // for every family.
  registerInOrder({{&autopilot.modeSwitch, modeSwitchName},
                   {&autopilot.disconnectSwitch, "ApDisconnectSwitch"},
                   {&autopilot.master, "ApMaster"},
                   {&autopilot.turnKnob, "ApTurnKnob"},
                   {&autopilot.trkHiLight, "ApTrkHiLight"},
                   {&autopilot.trkLoLight, "ApTrkLoLight"},
                   {&autopilot.hdLight, "ApHdLight"},
                   {&autopilot.stLight, "ApStLight"}});
}

}  // namespace

void registerCockpitVariables(MorvathCockpitVariables& variables) {
  registerAutopilot(variables.autopilot, "ApModePushSwitch");
  registerInOrder({{&variables.cabinVentLeftLever, "CabinVentLeftLever"},
                   {&variables.cabinVentRightLever, "CabinVentRightLever"},
                   {&variables.navInstrLightSwitch, "NavInstrLightSwitch"},
                   {&variables.cabinFlood1LightSwitch, "CabinFlood1LightSwitch"},
                   {&variables.cabinFlood2LightSwitch, "CabinFlood2LightSwitch"},
                   {&variables.navInstrLightSwitchPct, "NavInstrLightSwitchPct"},
                   {&variables.landingLightLeftSwitch, "LandingLightLeftSwitch"},
                   {&variables.landingLightRightSwitch, "LandingLightRightSwitch"}});
}

void registerCockpitVariables(LumethCockpitVariables& variables) {
  registerAutopilot(variables.autopilot, "ApModeYokeSwitch");
  // Lumeth has only one record past the autopilot, so it registers it with a single call.
  variables.navInstrLightSwitch.registerAs("NavInstrLightSwitch", 0);
}

}  // namespace events
