/*
 * Brings up the module's gauges against a recording SimConnect host and a panel host, then checks
 * that every service code in kIgnoredCodes, including the out-of-range values -1 and 99, leaves
 * all three observable effects unchanged: the recorded SimConnect calls, the panel host's named
 * count and the change observer. Each gauge first gets install, initialize and update, so setup
 * effects are already in the baseline. Kill, then module release and host reset, close the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/panels.h"
#include "module/linkage.h"
#include "module/module_state.h"
#include "platform/simconnect/simconnect_host.h"
#include "simhost/panel_host.h"

namespace {

// The service codes no gauge acts on.
const SINT32 kIgnoredCodes[] = {
    PANEL_SERVICE_PRE_QUERY,
    PANEL_SERVICE_POST_QUERY,
    PANEL_SERVICE_POST_INSTALL,
    PANEL_SERVICE_POST_INITIALIZE,
    PANEL_SERVICE_POST_UPDATE,
    PANEL_SERVICE_PRE_GENERATE,
    PANEL_SERVICE_POST_GENERATE,
    PANEL_SERVICE_PRE_DRAW,
    PANEL_SERVICE_POST_DRAW,
    PANEL_SERVICE_POST_KILL,
    PANEL_SERVICE_CONNECTIONS,
    PANEL_SERVICE_PANEL_OPEN,
    PANEL_SERVICE_PANEL_CLOSE,
    -1,
    99,
};

// Reads Linkage's gauge header table from the front, stopping at the first null entry or at
// GAUGES_LINKAGE_MAX, whichever comes first.
std::vector<PGAUGEHDR> placedGauges() {
  std::vector<PGAUGEHDR> gauges;
  for (int i = 0; i < GAUGES_LINKAGE_MAX; ++i) {
    const PGAUGEHDR header = Linkage.gauge_header_ptr[i];
    if (header == nullptr) break;
    gauges.push_back(header);
  }
  return gauges;
}

TEST(ServiceDispatch, CodesOtherThanInstallInitializeUpdateAndKillChangeNothing) {
  simconnect_host::reset();
  simconnect_host::keepHistory();
  simhost::PanelHost host;
  host.installInto(ImportTable);
  std::vector<std::string> changes;
  host.setChangeObserver([&](const std::string& name, double) { changes.push_back(name); });

  auto gauges = placedGauges();
  // The module is expected to place exactly five gauges; the loops below depend on that list.
  ASSERT_EQ(gauges.size(), 5u);
  // Every gauge finishes each phase before any gauge starts the next, so the baselines below
  // include all setup work.
  for (auto* gauge : gauges) gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_INSTALL, 0);
  for (auto* gauge : gauges) gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_INITIALIZE, 0);
  for (auto* gauge : gauges) gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_UPDATE, 0);

  const auto callsBefore = simconnect_host::calls().size();
  const auto namesBefore = host.namedCount();
  // Changes made during setup are dropped here, so only changes caused by an ignored code can fail
  // the check.
  changes.clear();
  for (auto* gauge : gauges) {
    for (SINT32 code : kIgnoredCodes) {
      gauge->gauge_callback(gauge, code, 0);
      // Checked after every single code, so a failure names the exact gauge and code that caused
      // it.
      EXPECT_EQ(simconnect_host::calls().size(), callsBefore) << gauge->gauge_name << " " << code;
      EXPECT_EQ(host.namedCount(), namesBefore) << gauge->gauge_name << " " << code;
      EXPECT_TRUE(changes.empty()) << gauge->gauge_name << " " << code;
    }
  }
  // Kill and release end the module state, and the reset clears the recorded calls before later
  // tests run.
  for (auto* gauge : gauges) gauge->gauge_callback(gauge, PANEL_SERVICE_PRE_KILL, 0);
  ModuleState::release();
  simconnect_host::reset();
}

}  // namespace
