// Which step of which gauge each service code reaches. The gauges' entry
// points are recorders here; what the real steps do is tested with each gauge,
// and service_dispatch_test checks that the real module ignores the other codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/events_gauge.h"
#include "host/gauge_frame.h"
#include "host/random_gauge.h"
#include "host/simvar_mirror.h"
#include "script/lua_gauge.h"
#include "store/state_store.h"

namespace {

std::vector<std::string>& reached() {
  static std::vector<std::string> steps;
  return steps;
}

}  // namespace

SimVarMirror::SimVarMirror(const SimVarOverrides& overrides) : overrides_(overrides) {}
void SimVarMirror::install() { reached().push_back("SimVarMirror::install"); }
void SimVarMirror::update() { reached().push_back("SimVarMirror::update"); }
void SimVarMirror::kill() { reached().push_back("SimVarMirror::kill"); }
SimVarOverrides& simVarOverrides() {
  static SimVarOverrides overrides;
  return overrides;
}
SimVarMirror& simVarMirror() {
  static SimVarMirror mirror;
  return mirror;
}

void StateStore::install() { reached().push_back("StateStore::install"); }
void StateStore::update() { reached().push_back("StateStore::update"); }
void StateStore::kill() { reached().push_back("StateStore::kill"); }
StateStore& stateStore() {
  static StateStore store;
  return store;
}

void updateEventsGauge() { reached().push_back("updateEventsGauge"); }
void killEventsGauge() { reached().push_back("killEventsGauge"); }

void installLuaGauge() { reached().push_back("installLuaGauge"); }
void updateLuaGauge() { reached().push_back("updateLuaGauge"); }
void killLuaGauge() { reached().push_back("killLuaGauge"); }

void RandomGauge::initialize() { reached().push_back("RandomGauge::initialize"); }
void RandomGauge::update() { reached().push_back("RandomGauge::update"); }
RandomGauge& randomGauge() {
  static RandomGauge gauge;
  return gauge;
}

namespace {

struct GaugeSteps {
  const char* gauge;
  // The step reached by PRE_INSTALL, PRE_INITIALIZE, PRE_UPDATE and PRE_KILL;
  // "" where the gauge ignores the code.
  const char* install;
  const char* initialize;
  const char* update;
  const char* kill;
};

// In Linkage order.
const GaugeSteps kSteps[] = {
    {"AVS", "SimVarMirror::install", "SimVarMirror::update", "SimVarMirror::update",
     "SimVarMirror::kill"},
    {"storage", "StateStore::install", "", "StateStore::update", "StateStore::kill"},
    {"events", "", "", "updateEventsGauge", "killEventsGauge"},
    {"lua", "installLuaGauge", "", "updateLuaGauge", "killLuaGauge"},
    {"random", "", "RandomGauge::initialize", "RandomGauge::update", ""},
};

const char* expectedStep(const GaugeSteps& steps, SINT32 code) {
  switch (code) {
    case PANEL_SERVICE_PRE_INSTALL: return steps.install;
    case PANEL_SERVICE_PRE_INITIALIZE: return steps.initialize;
    case PANEL_SERVICE_PRE_UPDATE: return steps.update;
    case PANEL_SERVICE_PRE_KILL: return steps.kill;
    default: return "";
  }
}

TEST(GaugeDispatch, EachServiceCodeReachesOnlyItsGaugesStep) {
  for (int g = 0; g < 5; ++g) {
    const PGAUGEHDR header = Linkage.gauge_header_ptr[g];
    ASSERT_NE(header, nullptr);
    const GaugeSteps& steps = kSteps[g];
    ASSERT_EQ(std::string(header->gauge_name), steps.gauge);
    // Every code of the SDK's list, and two it does not have.
    for (SINT32 code = -1; code <= PANEL_SERVICE_PANEL_CLOSE + 1; ++code) {
      reached().clear();
      // The header and extra data are not looked at.
      header->gauge_callback(nullptr, code, 12345);
      const std::string step = expectedStep(steps, code);
      const std::vector<std::string> expected =
          step.empty() ? std::vector<std::string>{} : std::vector<std::string>{step};
      EXPECT_EQ(reached(), expected) << steps.gauge << " code " << code;
    }
  }
}

}  // namespace
