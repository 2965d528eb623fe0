// What a control does when the panel left its variable holding NaN, one rule
// for every family: a step up gives the top, a step down the bottom, a cycle
// starts again at 0, and NaN is not above any threshold.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "events/families/events_ghellan.h"
#include "events/input/host_event_map.h"
#include "tests/events/events_fixture.h"

namespace {

using events::customKey;
using events::EventId;
using events::hostEvent;
using events_test::EventsFixture;

// This quiet NaN is the reading each case leaves in its variable before the event arrives.
const double kNaN = std::nan("");
// The host's automatic engine start, mapped by the Ghellan and Oskil cockpits.
constexpr EventId kEngineAutoStart = 66224;

// This is the handler operation an event goes to. Unlike the plane fixture's Slot, it has mixture
// and throttle slots and no custom-axis slot.
enum class Slot { kMixture, kThrottle, kControl, kCustomKey };

// The family name only labels the trace. typeCode and mark identify the aircraft. variable is set
// to NaN and must read expected after id arrives.
struct NanCase {
  const char* family;
  std::int32_t typeCode;
  std::int32_t mark;
  Slot slot;
  EventId id;
  const char* variable;
  double expected;
};

class NanReadingsTest : public EventsFixture {
 protected:
  // Each case starts from nothing. The simulated host is reset with history kept, and a new
  // handler object and connection are made. The set-up calls are then cleared, so passedOn sees
  // only the event. Events are not registered here.
  void load(std::int32_t typeCode, std::int32_t mark) {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    identify(typeCode, mark);
    plane = makePlane();
    connection = openConnection();
    simconnect_host::clearCalls();
  }

  void send(Slot slot, EventId id) {
    const auto received = event(id);
    switch (slot) {
      case Slot::kMixture: plane->onMixtureEvent(received, connection); break;
      case Slot::kThrottle: plane->onThrottleEvent(received, connection); break;
      case Slot::kControl: plane->onControlEvent(received, connection); break;
      case Slot::kCustomKey: plane->onCustomKeyEvent(received, connection); break;
    }
  }

  // Every case reloads, so no value or handler state carries over from the case before.
  void expectFromNaN(const NanCase& c) {
    SCOPED_TRACE(testing::Message() << c.family << " event " << c.id << " " << c.variable);
    load(c.typeCode, c.mark);
    set(c.variable, kNaN);
    send(c.slot, c.id);
    EXPECT_EQ(get(c.variable), c.expected);
  }

  // The ids the handler passed on to the host since the last load.
  static std::vector<EventId> passedOn() {
    // Argument 1 of each transmission is the event id.
    std::vector<EventId> ids;
    for (const auto& call : simconnect_host::calls())
      if (call.function == "SimConnect_TransmitClientEvent")
        ids.push_back(static_cast<EventId>(std::stoul(call.args[1])));
    return ids;
  }

  std::unique_ptr<events::EventsPlane> plane;
  HANDLE connection = nullptr;
};

// From NaN, mixture steps give 100 up and 0 down, and a throttle step up gives 100. Flaps step up
// to 3 on the Pellam but to 2 on the Oskil and the Ghellan. The Ghellan cases exist only outside
// the 32-bit host build.
TEST_F(NanReadingsTest, AStepUpFromNaNGivesTheTopAndAStepDownTheBottom) {
  constexpr EventId kMixtureIncr = 5;
  constexpr EventId kMixtureIncrSmall = 6;
  constexpr EventId kMixtureDecr = 7;
  constexpr EventId kThrottleIncr = 76;
  const NanCase cases[] = {
    {"Harrox", 4, 0, Slot::kThrottle, kThrottleIncr, "Throttle1Position", 100},
    {"Pellam", 7, 0, Slot::kMixture, kMixtureIncr, "Eng1_MixtureManualLever", 100},
    {"Pellam", 7, 0, Slot::kMixture, kMixtureDecr, "Eng1_MixtureManualLever", 0},
    {"Pellam", 7, 0, Slot::kControl, hostEvent("FLAPS_INCR"), "LandFlapsPos", 3},
    {"Pellam", 7, 0, Slot::kControl, hostEvent("FLAPS_DECR"), "LandFlapsPos", 0},
    {"Oskil", 10, 0, Slot::kMixture, kMixtureIncrSmall, "Eng1_MixtureManualLever", 100},
    {"Oskil", 10, 0, Slot::kControl, hostEvent("FLAPS_INCR"), "LandFlapsPos", 2},
    {"Oskil", 10, 0, Slot::kControl, hostEvent("FLAPS_DECR"), "LandFlapsPos", 0},
#if !QEV_HOST_32BIT
    {"Ghellan", 11, 0, Slot::kMixture, kMixtureIncr, "Eng1_MixtureManualLever", 100},
    {"Ghellan", 11, 0, Slot::kMixture, kMixtureIncrSmall, "Eng1_MixtureManualLever", 100},
    {"Ghellan", 11, 0, Slot::kMixture, kMixtureDecr, "Eng1_MixtureManualLever", 0},
    {"Ghellan", 11, 0, Slot::kControl, hostEvent("FLAPS_INCR"), "LandFlapsPos", 2},
    {"Ghellan", 11, 0, Slot::kControl, hostEvent("FLAPS_DECR"), "LandFlapsPos", 0},
#endif
  };
  for (const auto& c : cases) expectFromNaN(c);
}

#if !QEV_HOST_32BIT
// The Ghellan's second mixture lever takes the same steps as the first.
TEST_F(NanReadingsTest, TheGhellansSecondMixtureLeverStepsFromNaNToItsEnds) {
  constexpr EventId kMixture2Incr = 21;
  constexpr EventId kMixture2Decr = 23;
  for (const auto& [id, expected] : {std::pair{kMixture2Incr, 100.0}, {kMixture2Decr, 0.0}}) {
    load(11, 0);
    // Unlike the other users of load, this test registers the handler's events before setting the
    // second lever.
    plane->registerEvents(connection);
    set(events::EventsGhellan::kSecondMixtureLeverName, kNaN);
    send(Slot::kMixture, id);
    EXPECT_EQ(get(events::EventsGhellan::kSecondMixtureLeverName), expected) << id;
  }
}
#endif

// Each cycling switch starts again at 0 from NaN. The Velloc cases use type 3 with mark 40, and
// the Corrin cases use type 1 with mark 21.
TEST_F(NanReadingsTest, ACycleFromNaNStartsAtZero) {
  const NanCase cases[] = {
      {"Velloc", 3, 40, Slot::kCustomKey, customKey("Supercharger_Switch"),
       "Eng1_SuperchargerSwitch", 0},
      {"Velloc", 3, 40, Slot::kCustomKey, customKey("K-14_Gunsight_Mode"), "GunsightModeSwitch", 0},
      {"Velloc", 3, 40, Slot::kCustomKey, customKey("Bombs_Selector"), "BombsRocketsSelectorSwitch",
       0},
      {"Velloc", 3, 40, Slot::kCustomKey, customKey("Left_Pod_Arm"), "BombLeftArmSwitch", 0},
      {"Corrin", 1, 21, Slot::kCustomKey, customKey("Ventral_Recog_Light"),
       "LightRecogVentralSwitch", 0},
      {"Corrin", 1, 21, Slot::kCustomKey, customKey("Clock_Start_Knob"), "ToTStartStopReset", 0},
  };
  for (const auto& c : cases) expectFromNaN(c);
  // The supercharger's guard closes with the switch back at 0.
  load(3, 40);
  set("Eng1_SuperchargerSwitch", kNaN);
  set("Eng1_SuperchargerSwitchGuard", 1);
  // The guard reads 1 before the key and must read 0 after it, while the switch goes from NaN to
  // 0.
  send(Slot::kCustomKey, customKey("Supercharger_Switch"));
  EXPECT_EQ(get("Eng1_SuperchargerSwitchGuard"), 0);
}

// "OnJacks" refuses the host's automatic engine start only above 0.5.
TEST_F(NanReadingsTest, EngineAutoStartPassesOnUnlessOnJacksIsAboveAHalf) {
  // By these readings the refusal goes by magnitude. 0.6, -1 and infinity refuse, while 0, 0.5,
  // -0.5 and NaN pass. NaN compares false with the threshold.
  const struct {
    double onJacks;
    bool passedOn;
  } readings[] = {{0, true},    {0.5, true}, {-0.5, true},     {kNaN, true},
                  {0.6, false}, {-1, false}, {INFINITY, false}};
  const struct {
    const char* family;
    std::int32_t typeCode;
  } families[] = {
    {"Oskil", 10},
#if !QEV_HOST_32BIT
    {"Ghellan", 11},
#endif
  };
  for (const auto& family : families) {
    for (const auto& reading : readings) {
      SCOPED_TRACE(testing::Message() << family.family << " OnJacks " << reading.onJacks);
      // The family is reloaded for each reading, so the transmission record holds only this event.
      load(family.typeCode, 0);
      set("OnJacks", reading.onJacks);
      send(Slot::kControl, kEngineAutoStart);
      // "Passed on" means exactly one transmission, carrying the engine-start id itself.
      EXPECT_EQ(passedOn(),
                reading.passedOn ? std::vector<EventId>{kEngineAutoStart} : std::vector<EventId>{});
    }
  }
}

}  // namespace
