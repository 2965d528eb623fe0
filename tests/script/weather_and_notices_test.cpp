/*
 * Drives the script-side fuel-smell notice, host and GPS plug-in detection, and the weather watch
 * against the simulated SimConnect host and the panel host. Results are checked through panel
 * variables read with host.get and through calls taken from the kept call history. SetUp clears
 * both simulated layers, turns history keeping on, installs the panel host into ImportTable and
 * opens the one connection each test passes to the code under test. TearDown clears both layers
 * again so no state carries into the next test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/panels.h"
#include "platform/os/loaded_modules_control.h"
#include "platform/os/os_control.h"
#include "platform/simconnect/simconnect_host.h"
#include "script/addon_detection.h"
#include "script/fuel_smell_notice.h"
#include "script/weather_watch.h"
#include "simhost/panel_host.h"

namespace {

class WeatherAndNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    simconnect_host::reset();
    simconnect_host::keepHistory();
    qev::os::control::reset();
    host.installInto(ImportTable);
    ASSERT_EQ(SimConnect_Open(&connection, "Qev sound", nullptr, 0, nullptr, 0), S_OK);
  }
  void TearDown() override {
    simconnect_host::reset();
    qev::os::control::reset();
  }

  // Filters the kept history down to one function's records, in call order; calls() needs history
  // kept, which SetUp turns on.
  static std::vector<simconnect_host::CallRecord> callsOf(const std::string& function) {
    std::vector<simconnect_host::CallRecord> found;
    for (const auto& call : simconnect_host::calls())
      if (call.function == function) found.push_back(call);
    return found;
  }

  simhost::PanelHost host;
  HANDLE connection = nullptr;
};

TEST_F(WeatherAndNoticesTest, FuelSmellShowsForOneUpToTwo) {
  FuelSmellNotice notice;
  notice.registerVariables();
  // Values from 1 up to but not including 2 show the notice once and put the variable back to 0;
  // any other value, negative or huge included, shows nothing and is left as it was set.
  const struct {
    double asked;
    bool shown;
    double after;
  } cases[] = {{1, true, 0},      {1.5, true, 0}, {1.999, true, 0}, {2, false, 2},
               {0.5, false, 0.5}, {0, false, 0},  {-1, false, -1},  {1e300, false, 1e300}};
  for (const auto& c : cases) {
    // Clearing the history for each case lets callsOf see only this case's text call.
    simconnect_host::clearCalls();
    host.set("OstraneShowText", c.asked);
    notice.showWhenAsked(connection);
    const auto texts = callsOf("SimConnect_Text");
    ASSERT_EQ(texts.size(), c.shown ? 1u : 0u) << c.asked;
    EXPECT_EQ(host.get("OstraneShowText"), c.after) << c.asked;
    if (!c.shown) continue;
    // The length is given because the menu holds embedded NUL separators, where a plain C-string
    // constructor would stop: 1 + 1 + 30 + 1 + 2 + 1 = 36 bytes.
    const std::string menu(".\0You can smell fuel in the air!\0Ok\0", 36);
    EXPECT_EQ(std::string(texts[0].bytes.begin(), texts[0].bytes.end()), menu);
    EXPECT_EQ(texts[0].args[0], "512");  // the menu text type
  }
  // NaN fails every comparison, so it falls outside the showing range and must stay NaN rather
  // than be reset.
  host.set("OstraneShowText", NAN);
  notice.showWhenAsked(connection);
  EXPECT_TRUE(std::isnan(host.get("OstraneShowText")));
}

TEST_F(WeatherAndNoticesTest, HostAndGpsPluginDetection) {
  // Each executable path is set as the host's and the flag is read back; the table gives the flag
  // expected for each spelling, so a lower-case fsx.exe and an upper-case FSX.EXE are expected to
  // differ.
  const struct {
    const char* executable;
    double detectedP3D;
  } hosts[] = {{"C:/FSX/fsx.exe", 0}, {"C:/FSX/FSX.EXE", 1}, {"C:/P3D/Prepar3D.exe", 1}};
  for (const auto& h : hosts) {
    qev::os::control::setHostExecutable(h.executable, std::nullopt);
    detectP3DHost();
    EXPECT_EQ(host.get("DetectedP3D"), h.detectedP3D) << h.executable;
  }

  const auto previous = std::filesystem::current_path();
  // A per-process directory name keeps parallel runs of the test binary from sharing files.
  const auto root =
      std::filesystem::temp_directory_path() / ("qev_rxp_" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "Gauges");
  // Detection looks under the current directory, so the test moves into the scratch tree, and only
  // the plug-in file's presence changes between the two checks.
  std::filesystem::current_path(root);
  detectRxpInstalled();
  EXPECT_EQ(host.get("RxpInstalled"), 0);
  std::ofstream("Gauges/rxpGNS.dll") << "plug-in";
  detectRxpInstalled();
  EXPECT_EQ(host.get("RxpInstalled"), 1);
  // The old directory is restored before the tree is removed, so later tests do not run from a
  // deleted directory.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(root);
}

TEST_F(WeatherAndNoticesTest, ObservationRequestedEveryNineteenthFrame) {
  WeatherWatch weather;
  weather.registerVariables();
  host.setSimVar("PLANE LATITUDE", "degree", 0, 47.25);
  host.setSimVar("PLANE LONGITUDE", "degree", 0, -122.5);
  std::vector<int> requestFrames;
  // Forty frames cover two request periods; the expected frames 19 and 38 show the first request
  // comes after a full count, not on frame 1.
  for (int frame = 1; frame <= 40; ++frame) {
    simconnect_host::clearCalls();
    weather.requestWeatherAndIcing(connection);
    const auto requests = callsOf("SimConnect_WeatherRequestObservationAtNearestStation");
    if (requests.empty()) continue;
    requestFrames.push_back(frame);
    // Request id 6, followed by the plane position set above, formatted from the degree values.
    EXPECT_EQ(requests[0].args, (std::vector<std::string>{"6", "47.25", "-122.5"}));
  }
  EXPECT_EQ(requestFrames, (std::vector<int>{19, 38}));

  // Only the resulting cloud type and coverage are checked, 3 and 7 for this observation.
  weather.parseWeatherObservation("KSEA 3BKNxx&CU000 7OVCxx&ST000");
  EXPECT_EQ(host.get("CloudType"), 3);
  EXPECT_EQ(host.get("CloudCoverage"), 7);
}

TEST_F(WeatherAndNoticesTest, WeatherEngineIcingIsReadEveryFrame) {
  WeatherWatch weather;
  weather.registerVariables();
  // A sentinel of -5 shows whether the icing variable is written at all.
  host.set("AsnAmbientIcing", -5);
  weather.probeWeatherEngine();
  weather.requestWeatherAndIcing(connection);
  EXPECT_EQ(host.get("AsnPresent"), 0);
  EXPECT_EQ(host.get("AsnAmbientIcing"), -5) << "no engine: never written";

  namespace control = qev::os::control;
  // The declared module exports AmbientIcing with the value 2 for the probe to find.
  control::declareLoadedModule("as_btstrp.dll", "as_btstrp.dll", {{"AmbientIcing", 2}});
  WeatherWatch later;  // the probe runs once per start
  later.registerVariables();
  later.probeWeatherEngine();
  EXPECT_EQ(host.get("AsnPresent"), 1);
  later.requestWeatherAndIcing(connection);
  EXPECT_EQ(host.get("AsnAmbientIcing"), 2);
  // The value changes before the unload, so reading 3 afterwards proves the read happens each
  // frame rather than once at probe time.
  control::setModuleExport("as_btstrp.dll", "AmbientIcing", 3);
  control::unloadModule("as_btstrp.dll");
  later.requestWeatherAndIcing(connection);
  EXPECT_EQ(host.get("AsnAmbientIcing"), 3) << "the held reference keeps the value readable";

  // A module of that name with no exports leaves the icing sentinel untouched.
  control::declareLoadedModule("as_btstrp.dll", "as_btstrp.dll", {});
  host.set("AsnAmbientIcing", -5);
  WeatherWatch withoutExport;
  withoutExport.registerVariables();
  withoutExport.probeWeatherEngine();
  withoutExport.requestWeatherAndIcing(connection);
  EXPECT_EQ(host.get("AsnAmbientIcing"), -5);
}

}  // namespace
