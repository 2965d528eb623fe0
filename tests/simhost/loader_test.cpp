// The host's side of a module's life: load, init, panel table, install and
// initialize, updates, kill, deinit, as the gauges see it.
#include <gtest/gtest.h>

#include <sstream>

#include "simhost/sim_host.h"
#include "test_module.h"

namespace {

class LoaderTest : public ::testing::Test {
 protected:
  simhost::HostSettings settings(std::vector<std::string> gauges = {}) const {
    simhost::HostSettings s;
    s.module = TestModule::kPath;
    s.gauges = std::move(gauges);
    return s;
  }

  TestModule module;  // keeps the module mapped, so its log outlives the host's unload
  std::ostringstream out, err;
};

TEST_F(LoaderTest, CallsEveryGaugeInTheHostsOrderWithThePanelTableInPlace) {
  {
    simhost::SimHost host(settings(), out, err, nullptr);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    host.runFrames(2);
    host.kill();
    host.runFrames(1);  // nothing placed, nothing called
    host.install();
    host.finish();
  }
  // No "no-panels": the import table was filled before the first gauge call.
  EXPECT_EQ(module.log(),
            "init alpha:2 alpha:4 beta:2 beta:4 gamma:2 gamma:4"
            " alpha:6 beta:6 gamma:6 alpha:6 beta:6 gamma:6"
            " alpha:12 beta:12 gamma:12"
            " alpha:2 alpha:4 beta:2 beta:4 gamma:2 gamma:4"
            " alpha:12 beta:12 gamma:12 deinit");
}

TEST_F(LoaderTest, PlacesTheNamedGaugesInTheNamedOrder) {
  {
    simhost::SimHost host(settings({"GAMMA", "alpha"}), out, err, nullptr);
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    EXPECT_EQ(host.gaugeNames(), (std::vector<std::string>{"gamma", "alpha"}));
    host.runFrames(1);
  }
  EXPECT_EQ(module.log(),
            "init gamma:2 gamma:4 alpha:2 alpha:4 gamma:6 alpha:6 gamma:12 alpha:12 deinit");
}

TEST_F(LoaderTest, RefusesWhatItCannotPlace) {
  struct Case {
    std::string module;
    std::vector<std::string> gauges;
    std::string reason;
  };
  const Case cases[] = {
      {TestModule::kNoLinkagePath, {}, "exports no Linkage"},
      {"/nonexistent/Qev_Ostrane.so", {}, "cannot load module"},
      {TestModule::kPath, {"alpha", "delta"}, "no gauge \"delta\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module + " " + c.reason);
    simhost::HostSettings s = settings(c.gauges);
    s.module = c.module;
    simhost::SimHost host(s, out, err, nullptr);
    std::string error;
    EXPECT_FALSE(host.start(error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  // The module with an unknown gauge was loaded, but no gauge was called.
  EXPECT_EQ(module.log(), "init deinit");
}

}  // namespace
