/*
 * Registers the cockpit's twelve panel variables under their names. It also maps the cockpit's
 * extra host events to their client ids and adds them to the events notification group. Each
 * event's maskable flag goes to SimConnect with it; the three fuel selector events are the only
 * ones not maskable.
 */
#include <array>
#include <utility>

#include "events/families/ghellan_style.h"
#include "events/families/ghellan_style_events.h"

namespace events {

void CockpitVariables::registerAll() {
  // Each pair ties a member to its panel name; the array order is the registration order.
  const std::pair<NamedVariable*, const char*> order[] = {
      {&apMaster, "ApMaster"},
      {&apOnOffButton, "ApOnOffButton"},
      {&apLeftArrowButton, "ApLeftArrowButton"},
      {&apRightArrowButton, "ApRightArrowButton"},
      {&apControlStickButton, "ApControlStickButton"},
      {&apAltButton, "ApAltButton"},
      {&cabinVentLeftLever, "CabinVentLeftLever"},
      {&cabinVentRightLever, "CabinVentRightLever"},
      {&cabinFlood1LightSwitch, "CabinFlood1LightSwitch"},
      {&cabinFlood2LightSwitch, "CabinFlood2LightSwitch"},
      {&landingLightLeftSwitch, "LandingLightLeftSwitch"},
      {&landingLightRightSwitch, "LandingLightRightSwitch"},
  };
  // Every variable registers with engine index 0.
  for (const auto& [variable, name] : order) variable->registerAs(name, 0);
}

namespace {

// The host event name, the client id it maps to, and whether this client masks the event from
// clients after it and from the host.
struct MappedEvent {
  const char* name;
  EventId id;
  bool maskable;
};

// The fuel selector and the engine start are only observed: the host moves
// its own selector and starts its own engine as well.
constexpr std::array<MappedEvent, 19> kCockpitEvents{{
    {"FUEL_SELECTOR_LEFT", kFuelSelectorLeft, false},
    {"FUEL_SELECTOR_RIGHT", kFuelSelectorRight, false},
    {"FUEL_SELECTOR_ALL", kFuelSelectorAll, false},
    {"TOGGLE_NAV_LIGHTS", kToggleNavLights, true},
    {"TOGGLE_BEACON_LIGHTS", kToggleBeaconLights, true},
    {"STROBES_TOGGLE", kStrobesToggle, true},
    {"STROBES_ON", kStrobesOn, true},
    {"STROBES_OFF", kStrobesOff, true},
    {"STROBES_SET", kStrobesSet, true},
    {"LANDING_LIGHTS_TOGGLE", kLandingLightsToggle, true},
    {"LANDING_LIGHTS_ON", kLandingLightsOn, true},
    {"LANDING_LIGHTS_OFF", kLandingLightsOff, true},
    {"LANDING_LIGHTS_SET", kLandingLightsSet, true},
    {"PITOT_HEAT_TOGGLE", kPitotHeatToggle, true},
    {"PITOT_HEAT_ON", kPitotHeatOn, true},
    {"PITOT_HEAT_OFF", kPitotHeatOff, true},
    {"PITOT_HEAT_SET", kPitotHeatSet, true},
    {"PANEL_LIGHTS_TOGGLE", kPanelLightsToggle, true},
    {"ENGINE_AUTO_START", kEngineAutoStart, true},
}};

}  // namespace

// Each event is mapped before it joins the group. The array's declared size must match its
// entries, since a missing entry would leave a zero-filled one with a null name.
void mapGhellanStyleEvents(HANDLE connection) {
  for (const auto& event : kCockpitEvents) {
    SimConnect_MapClientEventToSimEvent(connection, event.id, event.name);
    SimConnect_AddClientEventToNotificationGroup(connection, kEventsGroup, event.id,
                                                 event.maskable);
  }
}

}  // namespace events
