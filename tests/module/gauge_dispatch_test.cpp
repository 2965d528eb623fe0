// Which step of which gauge each service code reaches: fake gauges stand in
// the module's slots and record their steps. What the real steps do is
// tested with each gauge, and service_dispatch_test checks that the real
// module ignores the other codes.
#include "module/gauge_dispatch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "module/linkage.h"

namespace {

std::vector<std::string> reached;

class RecordingGauge : public Gauge {
 public:
  explicit RecordingGauge(std::string name) : name_(std::move(name)) {}
  void install() override { reached.push_back(name_ + " install"); }
  void initialize() override { reached.push_back(name_ + " initialize"); }
  void update() override { reached.push_back(name_ + " update"); }
  void kill() override { reached.push_back(name_ + " kill"); }

 private:
  std::string name_;
};

std::array<RecordingGauge, kGaugeSlotCount> fakes = {
    RecordingGauge("AVS"), RecordingGauge("storage"), RecordingGauge("events"),
    RecordingGauge("lua"), RecordingGauge("random")};

Gauge& fakeGauge(GaugeSlot slot) { return fakes[static_cast<std::size_t>(slot)]; }

const char* expectedStep(SINT32 code) {
  switch (code) {
    case PANEL_SERVICE_PRE_INSTALL: return "install";
    case PANEL_SERVICE_PRE_INITIALIZE: return "initialize";
    case PANEL_SERVICE_PRE_UPDATE: return "update";
    case PANEL_SERVICE_PRE_KILL: return "kill";
    default: return "";
  }
}

TEST(GaugeDispatch, EachServiceCodeReachesOnlyItsGaugesStep) {
  setGaugeSource(fakeGauge);
  const char* names[] = {"AVS", "storage", "events", "lua", "random"};
  for (std::size_t g = 0; g < kGaugeSlotCount; ++g) {
    const PGAUGEHDR header = Linkage.gauge_header_ptr[g];
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(std::string(header->gauge_name), names[g]);
    // Every code of the SDK's list, and two it does not have.
    for (SINT32 code = -1; code <= PANEL_SERVICE_PANEL_CLOSE + 1; ++code) {
      reached.clear();
      // The header and extra data are not looked at.
      header->gauge_callback(nullptr, code, 12345);
      const std::string step = expectedStep(code);
      const std::vector<std::string> expected =
          step.empty() ? std::vector<std::string>{}
                       : std::vector<std::string>{std::string(names[g]) + " " + step};
      EXPECT_EQ(reached, expected) << names[g] << " code " << code;
    }
  }
  setGaugeSource(nullptr);
}

// The steps a gauge leaves alone are the interface's own, which do nothing.
TEST(GaugeDispatch, AGaugeActsOnlyOnTheStepsItImplements) {
  struct UpdateOnly : Gauge {
    int updates = 0;
    void update() override { ++updates; }
  } gauge;
  for (SINT32 code = -1; code <= PANEL_SERVICE_PANEL_CLOSE + 1; ++code) serveGauge(gauge, code);
  EXPECT_EQ(gauge.updates, 1);
}

}  // namespace
